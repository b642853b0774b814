/*
 * Builds and shows a bar telling the user that no web browser was found, with the address ready to
 * copy. The constructor makes a label and a line edit as children, lays them out and leaves the
 * bar hidden. ShowFor then fills in the texts and the address, shows the bar and moves the
 * keyboard focus to the address. It may run again for another address, as it sets the texts anew.
 */
#include "uBrowserNotice.h"

#include "uControls.h"

#include "Tovi.Accessible.h"
#include "Tovi.Lang.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Glyphmere {

TBrowserNotice::TBrowserNotice(QWidget *parent)
    : Tovi::TRectangle(parent)
{
    setObjectName(QStringLiteral("rectNoBrowser"));
    SetFillColor(0xFF202020);
    SetStrokeColor(0xFFFFB347);
    SetCornerRadius(4);
    Tovi::InstallAccessibility();
    Tovi::SetAccessibleRole(this, QAccessible::AlertMessage);

    lblNoBrowser = Named(new QLabel(QStringLiteral("No web browser found"), this), "lblNoBrowser");
    lblNoBrowser->setFont(PixelFont(lblNoBrowser->font(), 14));
    lblNoBrowser->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));

    // Read-only, not disabled: the address can still be selected and copied.
    edtNoBrowserAddress = Named(new QLineEdit(this), "edtNoBrowserAddress");
    edtNoBrowserAddress->setReadOnly(true);
    edtNoBrowserAddress->setFont(PixelFont(edtNoBrowserAddress->font(), 13));
    edtNoBrowserAddress->setAccessibleName(QStringLiteral("Address to open in a browser"));
    edtNoBrowserAddress->setToolTip(edtNoBrowserAddress->accessibleName());

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(8, 3, 8, 4);
    box->setSpacing(2);
    box->addWidget(lblNoBrowser);
    box->addWidget(edtNoBrowserAddress);
    // Hidden explicitly, or showing the parent would show the notice with it.
    hide();
}

void TBrowserNotice::ShowFor(const QString &url)
{
    // The window's table may have come into force after the notice was made.
    lblNoBrowser->setText(Tovi::TLang::TranslateFor(this, QStringLiteral("No web browser found")));
    edtNoBrowserAddress->setAccessibleName(
        Tovi::TLang::TranslateFor(this, QStringLiteral("Address to open in a browser")));
    edtNoBrowserAddress->setToolTip(edtNoBrowserAddress->accessibleName());
    // The notice takes the label's translated text as its own name, so this has to follow the
    // label's setText and come before the announcement.
    setAccessibleName(lblNoBrowser->text());
    edtNoBrowserAddress->setText(url);
    edtNoBrowserAddress->setCursorPosition(0);
    show();
    raise();
    // Selected and focused: Ctrl+C copies it at once.
    edtNoBrowserAddress->selectAll();
    edtNoBrowserAddress->setFocus(Qt::OtherFocusReason);
    Tovi::AnnounceAccessible(this);
}

} // namespace Glyphmere
