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
    // Selected and copied from, never typed into: it stays out of the Tab order.
    memReference->setFocusPolicy(Qt::ClickFocus);
    txtReference->setFocusPolicy(Qt::ClickFocus);
    txtReference->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(lblCaption);
    layout->addWidget(memReference, 1);
    layout->addWidget(txtReference, 1);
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
    lblCaption->setText(QCoreApplication::translate("TReferencePane", "Нет в эталоне"));
}

void TReferencePane::Clear()
{
    txtReference->Clear();
    txtReference->hide();
    memReference->Clear();
    memReference->show();
    lblCaption->setText(Caption());
}
