#include "ui/views/TReferencePane.h"

#include "ui/views/TCombinedTextView.h"
#include "ui/views/TMemo.h"
#include "ui/views/UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A function, not a constant: the translation is installed after static initialisation.
QString Caption()
{
    return QCoreApplication::translate("TReferencePane", "Эталон (только для чтения)");
}

} // namespace

TReferencePane::TReferencePane(QWidget* parent)
    : QWidget(parent)
    , lblCaption(new QLabel(Caption(), this))
    , memReference(new TMemo(this))
    , txtReference(new TCombinedTextView(this))
{
    lblCaption->setObjectName(u"lblReferenceCaption"_s);
    memReference->setObjectName(u"memReference"_s);
    txtReference->setObjectName(u"txtReference"_s);
    memReference->setReadOnly(true);
    memReference->setAccessibleName(tr("Текст эталона"));
    txtReference->setAccessibleName(tr("Сборный текст ветви в эталоне"));
    // Read-only, yet Tab reaches it: the keyboard alone reads and copies from it too.
    memReference->setFocusPolicy(Qt::StrongFocus);
    txtReference->setFocusPolicy(Qt::StrongFocus);
    txtReference->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(lblCaption);
    layout->addWidget(memReference, 1);
    layout->addWidget(txtReference, 1);
    SetCaption(Caption());
}

void TReferencePane::ShowText(std::u16string_view text)
{
    Clear();
    memReference->SetLines(ToQString(text));
}

bool TReferencePane::ShowCombined(const TItem& branch)
{
    Clear();
    memReference->hide();
    txtReference->show();
    return txtReference->Show(branch);
}

void TReferencePane::ShowMissing()
{
    Clear();
    SetCaption(QCoreApplication::translate("TReferencePane", "Нет в эталоне"));
}

void TReferencePane::Clear()
{
    txtReference->Clear();
    txtReference->hide();
    memReference->Clear();
    memReference->show();
    SetCaption(Caption());
}

void TReferencePane::SetCaption(const QString& caption)
{
    lblCaption->setText(caption);
    // A screen reader on the text hears the caption above it, which it cannot see.
    memReference->setAccessibleDescription(caption);
    txtReference->setAccessibleDescription(caption);
}
