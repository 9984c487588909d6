#!/usr/bin/python3
"""A local SMTP server for the mail tests.

Listens on 127.0.0.1 on a free port, prints "PORT <n>" once it listens, and
saves each message it accepts as <n>.eml in --dir, with the envelope in
<n>.env (MAIL FROM on the first line, the recipients after it).

  --mode plain|starttls|tls|silent   silent accepts connections and never
                                     answers, like a hung server
  --cert/--key                       the server's certificate for TLS
  --user/--password                  require AUTH with these
  --mech PLAIN|LOGIN                 offer only this AUTH mechanism
"""
import argparse
import asyncio
import pathlib
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Saver:
    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = self.folder / str(self.count)
        stem.with_suffix(".eml").write_bytes(envelope.original_content or envelope.content)
        stem.with_suffix(".env").write_text("\n".join([envelope.mail_from] + envelope.rcpt_tos) + "\n")
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", default="plain", choices=["plain", "starttls", "tls", "silent"])
    parser.add_argument("--dir", default=".")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--mech")
    args = parser.parse_args()

    context = None
    if args.mode in ("starttls", "tls"):
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, data):
        ok = (isinstance(data, LoginPassword) and data.login.decode() == args.user
              and data.password.decode() == args.password)
        return AuthResult(success=ok, handled=False)

    handler = Saver(args.dir)

    def factory():
        options = dict(hostname="testserver", decode_data=False, enable_SMTPUTF8=True)
        if args.mode == "starttls":
            options.update(tls_context=context, require_starttls=True)
        if args.user:
            options.update(authenticator=authenticator, auth_required=True, auth_require_tls=False)
            if args.mech:
                options["auth_exclude_mechanism"] = [m for m in ("PLAIN", "LOGIN") if m != args.mech]
        return SMTP(handler, **options)

    async def silent(reader, writer):
        await asyncio.sleep(3600)

    async def serve():
        if args.mode == "silent":
            server = await asyncio.start_server(silent, "127.0.0.1", 0)
        else:
            server = await asyncio.get_running_loop().create_server(
                factory, "127.0.0.1", 0, ssl=context if args.mode == "tls" else None)
        print("PORT", server.sockets[0].getsockname()[1], flush=True)
        async with server:
            await server.serve_forever()

    try:
        asyncio.run(serve())
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
