/*
 * Wraps StrToFloatDef for a line edit's text and QDesktopServices for opening addresses.
 */
#include "WidgetFuncs.h"

#include "CommonFuncs.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QUrl>

double EditToFloat(const QLineEdit* edit)
{
    return StrToFloatDef(edit->text(), 0.0);
}

void OpenURL(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}
