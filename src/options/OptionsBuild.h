#pragma once
// Small helpers the pages of the options dialog are built with.

#include "LangText.h"
#include "SysVarManager.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QString>

// A control bound to "Section.Key" of the settings binder.
template <class W>
W* Bound(W* AControl, const char* AFieldname)
{
    AControl->SetFieldname(QLatin1String(AFieldname));
    AControl->setObjectName(QLatin1String(AFieldname));
    return AControl;
}

template <class W>
W* Named(W* AWidget, const char* AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

template <class S = QSpinBox>
S* NewSpin(QWidget* AParent, int AMin, int AMax, int AValue)
{
    auto* spin = new S(AParent);
    spin->setRange(AMin, AMax);
    spin->setValue(AValue);
    return spin;
}

// A row with its label in the current language.
inline void AddRow(QFormLayout* AForm, const char* ASve, const char* AEng, QWidget* AField)
{
    AForm->addRow(LangText(QString::fromUtf8(ASve), QString::fromUtf8(AEng)), AField);
}
inline void AddRow(QFormLayout* AForm, const char* ASve, const char* AEng, QLayout* AField)
{
    AForm->addRow(LangText(QString::fromUtf8(ASve), QString::fromUtf8(AEng)), AField);
}

inline QString Text(const char* ASve, const char* AEng)
{
    return LangText(QString::fromUtf8(ASve), QString::fromUtf8(AEng));
}

// The rows every document page has: screen zoom, size and weight of the goods
// font; named "se<ADoc>Zoom", "se<ADoc>FontSize" and "cb<ADoc>Bold".
inline void AddAppearanceRows(QFormLayout* AForm, QWidget* APage, const QString& ADoc, QSpinBox*& AZoom,
                              QSpinBox*& AFontSize, QCheckBox*& ABold)
{
    AZoom = NewSpin(APage, 10, 400, 100);
    AZoom->setObjectName(QStringLiteral("se") + ADoc + QStringLiteral("Zoom"));
    AddRow(AForm, "Förstoring/förminskning på skärmen (%)", "Zoom of document on screen (%)", AZoom);
    AFontSize = NewSpin(APage, 4, 36, 11);
    AFontSize->setObjectName(QStringLiteral("se") + ADoc + QStringLiteral("FontSize"));
    AddRow(AForm, "Storlek typsnitt godsrader", "Typeface size in goods", AFontSize);
    ABold = new QCheckBox(Text("Fetstil", "Bold"), APage);
    ABold->setObjectName(QStringLiteral("cb") + ADoc + QStringLiteral("Bold"));
    AForm->addRow(ABold);
}
