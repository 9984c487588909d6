#!/usr/bin/python3
"""Prints a saved message as JSON, parsed with Python's email package:
from, to (display name and address), subject and the text part decoded,
and each attachment's name and content type; the attachments' bytes are
written as files named by their index into the folder given second."""
import json
import pathlib
import sys
from email import policy
from email.parser import BytesParser
from email.utils import parseaddr


def main():
    message = BytesParser(policy=policy.default).parsebytes(pathlib.Path(sys.argv[1]).read_bytes())
    out = pathlib.Path(sys.argv[2])
    name, address = parseaddr(str(message["To"]))
    body = message.get_body(preferencelist=("plain",))
    attachments = []
    for index, part in enumerate(message.iter_attachments()):
        (out / f"{index}.bin").write_bytes(part.get_payload(decode=True))
        attachments.append({"name": part.get_filename(), "type": part.get_content_type()})
    print(json.dumps({
        "from": str(message["From"]),
        "toName": name,
        "toAddress": address,
        "subject": str(message["Subject"]),
        # Lines on the wire end in CR LF; the reader keeps them.
        "text": body.get_content().replace("\r\n", "\n") if body else None,
        "charset": body.get_content_charset() if body else None,
        "mimeVersion": str(message["MIME-Version"]),
        "attachments": attachments,
    }))


if __name__ == "__main__":
    main()
