#!/usr/bin/python3
"""Stands in for the online service in the tests: an HTTPS server on
127.0.0.1 that checks every request's path, headers and parts, answers as
the scenario says and logs what it saw, one JSON object per line.

usage: online_server.py CERT KEY SCENARIO LOG PORTFILE
SCENARIO: {"auth": "Basic ...", "answers": {path: {"status": n, "body": text,
"hang": true}}}
"""
import email.parser
import email.policy
import http.server
import io
import json
import ssl
import sys
import time
import xml.etree.ElementTree as ET
import zipfile

CERT, KEY, SCENARIO, LOG, PORTFILE = sys.argv[1:6]
scenario = json.load(open(SCENARIO, encoding="utf-8"))
DOC_SETS = {"waybill": "Lastnota/", "cmr": "CMR/"}
TABLE_SETS = {"recipients": ("Receivers", "Receiver"), "senders": ("Senders", "Sender"),
              "cargo": ("Items", "Item"), "farligtgods": ("WaybillDans", "WaybillDan")}


def parts_of(headers, body):
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + headers["Content-Type"].encode() + b"\r\n\r\n" + body)
    found = {}
    for part in message.iter_parts():
        found[part.get_param("name", header="content-disposition")] = (
            part.get_filename(), part.get_content_type(), part.get_payload(decode=True))
    return found


def check(path, headers, body, problems, seen):
    name = path.rsplit("/", 1)[-1]
    if path == "/api/desktop/connect":
        if headers.get("Content-Type") != "application/json; charset=utf-8":
            problems.append("login content type " + str(headers.get("Content-Type")))
        seen["raw"] = body.decode("ascii")  # every other character is escaped
        seen["login"] = json.loads(body)
        if headers.get("Authorization"):
            problems.append("authorization sent with the login")
        return
    if headers.get("Authorization") != scenario["auth"]:
        problems.append("authorization " + str(headers.get("Authorization")))
    parts = parts_of(headers, body)
    seen["parts"] = sorted(parts)
    if name == "settings":
        seen["ini"] = parts["ini"][2].decode("utf-8")
        return
    filename, ctype, data = parts["data"]
    if (filename, ctype) != ("data.zip", "application/zip"):
        problems.append("data part %s %s" % (filename, ctype))
    z = zipfile.ZipFile(io.BytesIO(data))
    if z.namelist() != ["data.xml"] or z.testzip() is not None:
        problems.append("data entries %s" % z.namelist())
    root = ET.fromstring(z.read("data.xml"))
    seen["rows"] = len(root)
    if name in TABLE_SETS:
        if root.tag != TABLE_SETS[name][0] or any(r.tag != TABLE_SETS[name][1] for r in root):
            problems.append("root %s" % root.tag)
        schema = ET.fromstring(parts["schema"][2])
        if schema.tag != "{http://www.w3.org/2001/XMLSchema}schema":
            problems.append("schema %s" % schema.tag)
    else:
        filename, ctype, files = parts["files"]
        if (filename, ctype) != ("files.zip", "application/zip"):
            problems.append("files part %s %s" % (filename, ctype))
        entries = zipfile.ZipFile(io.BytesIO(files)).namelist()
        seen["files"] = entries
        if any(not e.startswith(DOC_SETS[name]) for e in entries):
            problems.append("files entries %s" % entries)


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        seen, problems = {"path": self.path}, []
        try:
            check(self.path, self.headers, body, problems, seen)
        except Exception as e:  # a malformed request is a problem to report
            problems.append(repr(e))
        seen["problems"] = problems
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(json.dumps(seen, ensure_ascii=False) + "\n")
        answer = scenario["answers"].get(self.path, {"status": 404, "body": "{}"})
        if answer.get("hang"):
            time.sleep(30)
            return
        data = answer["body"].encode("utf-8")
        self.send_response(answer["status"])
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(CERT, KEY)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(PORTFILE + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.rename(PORTFILE + ".tmp", PORTFILE)
server.serve_forever()
