/*
 * Makes Qt's own texts and the default locale follow the program's language. UseQtLanguage picks a
 * locale with LocaleFor, makes it the default and removes the translators it installed before. For
 * a language other than English it then loads Qt's catalogue and installs it together with a
 * TThemeButtonTexts that reads from that same catalogue. Both translators live in one
 * function-local static, so each call replaces the previous pair. The theme translator holds a
 * reference into the catalogue, so the catalogue must outlive it.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// The Swedish catalogue Debian ships is the older, complete "qt_sv": its
// button texts stand under the button box, where Qt 6 asks the platform
// theme. This translator answers the theme's questions from there.
class TThemeButtonTexts : public QTranslator {
public:
    explicit TThemeButtonTexts(const QTranslator& ACatalogue) : FCatalogue(ACatalogue) {}

    QString translate(const char* AContext, const char* ASource, const char* ADisambiguation,
                      int AN) const override
    {
        // Only the theme's context is answered here; an empty result counts as untranslated, so Qt
        // goes on to the other installed translators.
        if (qstrcmp(AContext, "QPlatformTheme") != 0)
            return {};
        return FCatalogue.translate("QDialogButtonBox", ASource, ADisambiguation, AN);
    }
    // No file is loaded into this translator, so it reports itself as holding translations.
    bool isEmpty() const override { return false; }

private:
    // Owned by Installed().Catalogue, which RemoveInstalled resets only after this translator is
    // gone.
    const QTranslator& FCatalogue;
};

struct TInstalled {
    std::unique_ptr<QTranslator> Catalogue;
    std::unique_ptr<QTranslator> ThemeTexts;
};

TInstalled& Installed()
{
    static TInstalled installed;
    return installed;
}

void RemoveInstalled()
{
    TInstalled& installed = Installed();
    // The theme texts are removed before the catalogue they refer to.
    for (const auto& translator : {installed.ThemeTexts.get(), installed.Catalogue.get()})
        if (translator)
            QCoreApplication::removeTranslator(translator);
    installed.ThemeTexts.reset();
    installed.Catalogue.reset();
}

} // namespace

QLocale LocaleFor(TQvFreightLang ALang, const QLocale& ASystem)
{
    // Every value other than qflENG means Swedish.
    const QLocale::Language language = ALang == qflENG ? QLocale::English : QLocale::Swedish;
    if (ASystem.language() == language)
        return ASystem;
    // Example: system fi_FI asked for Swedish gives sv_FI. For en_US, Qt has no Swedish locale for
    // that country and falls back, so the check below fails and the plain Swedish locale is
    // returned.
    const QLocale inCountry(language, ASystem.territory());
    if (inCountry.language() == language && inCountry.territory() == ASystem.territory())
        return inCountry;
    return QLocale(language);
}

void UseQtLanguage(TQvFreightLang ALang)
{
    // The default locale is set even for English, so dates follow the setting whatever the
    // catalogue does.
    const QLocale locale = LocaleFor(ALang, QLocale::system());
    QLocale::setDefault(locale);
    RemoveInstalled();
    // Without an application object no translator can be installed; the old ones are already gone.
    if (ALang == qflENG || !QCoreApplication::instance())
        return;
    auto catalogue = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Newer Qt versions split the catalogue by module; "qt_" is the whole one.
    if (!catalogue->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        !catalogue->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder))
        return;
    TInstalled& installed = Installed();
    installed.Catalogue = std::move(catalogue);
    installed.ThemeTexts = std::make_unique<TThemeButtonTexts>(*installed.Catalogue);
    // Qt searches the most recently installed translator first, so the theme texts are consulted
    // before the catalogue.
    QCoreApplication::installTranslator(installed.Catalogue.get());
    QCoreApplication::installTranslator(installed.ThemeTexts.get());
}
