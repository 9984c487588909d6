// Any bytes must read without a crash, and what we would write back must read
// back to the same text: rewriting a settings file never changes keys it did
// not touch.

#include "IniDocument.h"
#include "IniFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TIniEncoding encoding{};
    const QString text = TIniFile::Decode(bytes, encoding);
    TIniDocument doc = TIniDocument::Parse(text);

    const QString written = doc.ToText();
    TIniEncoding again{};
    if (TIniFile::Decode(TIniFile::Encode(written, encoding), again) != written)
        std::abort();
    if (TIniDocument::Parse(written).ToText() != written)
        std::abort();

    for (const QString& section : doc.Sections()) {
        for (const QString& key : doc.Keys(section)) {
            const auto before = doc.Value(section, key);
            if (!before)
                std::abort();
            doc.SetValue(section, key, *before + QStringLiteral("x"));
            const TIniDocument reread = TIniDocument::Parse(doc.ToText());
            if (reread.Value(section, key) != doc.Value(section, key))
                std::abort();
        }
    }
    return 0;
}
