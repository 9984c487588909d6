#pragma once
// Recipients as users type them, and the header texts made from them.

#include <QString>

// Splits a typed recipient into display name and address: `"Name" <a@b>`,
// `Name <a@b>`, `a@b (Name)` and a bare address all give name and address.
// A text without an at sign ends up as the name with an empty address, so
// the server, not this function, refuses it.
void SplitNameAddress(const QString& S, QString& Name, QString& Address);

// A header value as mail headers require: printable ASCII stays as it is,
// anything else becomes RFC 2047 encoded words in UTF-8.
QByteArray EncodeHeaderText(const QString& AText);
// "name <address>" for a To header; the bare "<address>" without a name.
QByteArray EncodeMailbox(const QString& AName, const QString& AAddress);
// The file-name parameter of an attachment: a quoted ASCII name, or the
// RFC 2231 form for a name with other characters.
QByteArray EncodeFileNameParam(const QString& AFileName);

// Whether the text holds a line break or another control character, which
// would let a field end its header and start another one.
bool HasControlChar(const QString& AText);
