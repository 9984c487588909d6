#!/usr/bin/python3
"""Sends the given PDF files as attachments of one message to 127.0.0.1:PORT
with Python's smtplib ROUNDS times; prints the milliseconds of each round."""
import smtplib
import sys
import time
from email.message import EmailMessage
from pathlib import Path


def main():
    port, rounds, files = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
    pages = [Path(f).read_bytes() for f in files]
    for _ in range(rounds):
        start = time.perf_counter()
        message = EmailMessage()
        message["From"] = "frakt@quorvel.se"
        message["To"] = "Åsa Öberg <asa@example.se>"
        message["Subject"] = "Följesedel 1001"
        message.set_content("Följesedel 1001 från Quorvel Frakt AB")
        for index, page in enumerate(pages):
            message.add_attachment(page, maintype="application", subtype="pdf",
                                   filename=f"Följesedel_{index + 1}.pdf")
        with smtplib.SMTP("127.0.0.1", port) as client:
            client.send_message(message)
        print((time.perf_counter() - start) * 1000.0, flush=True)


if __name__ == "__main__":
    main()
