/*
 * Builds a hidden, amber-edged panel with a label above a read-only address field, and fills and
 * reveals it for each link. The constructor lays the parts out once, and showFor can be called
 * again and again on the same panel. Each call renews the texts and the address first, then shows
 * the panel, moves the focus and announces it, so a screen reader meets the finished content.
 */
#include "BrowserNotice.h"

#include "Controls.h"

#include "Accessible.h"
#include "Lang.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Glyphmere {

BrowserNotice::BrowserNotice(QWidget *parent)
    : Tovi::TRectangle(parent)
{
    setObjectName(QStringLiteral("rectNoBrowser"));
    setFillColor(0xFF202020);
    setStrokeColor(0xFFFFB347);
    setCornerRadius(4);
    Tovi::installAccessibility();
    Tovi::setAccessibleRole(this, QAccessible::AlertMessage);

    lblNoBrowser = Named(new QLabel(QStringLiteral("No web browser found"), this), "lblNoBrowser");
    lblNoBrowser->setFont(pixelFont(lblNoBrowser->font(), 14));
    lblNoBrowser->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));

    // Read-only, not disabled: the address can still be selected and copied.
    edtNoBrowserAddress = Named(new QLineEdit(this), "edtNoBrowserAddress");
    edtNoBrowserAddress->setReadOnly(true);
    edtNoBrowserAddress->setFont(pixelFont(edtNoBrowserAddress->font(), 13));
    edtNoBrowserAddress->setAccessibleName(QStringLiteral("Address to open in a browser"));
    edtNoBrowserAddress->setToolTip(edtNoBrowserAddress->accessibleName());

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(8, 3, 8, 4);
    box->setSpacing(2);
    box->addWidget(lblNoBrowser);
    box->addWidget(edtNoBrowserAddress);
    hide();
}

void BrowserNotice::showFor(const QString &url)
{
    // The window's table may have come into force after the notice was made.
    lblNoBrowser->setText(Tovi::Lang::translateFor(this, QStringLiteral("No web browser found")));
    edtNoBrowserAddress->setAccessibleName(
        Tovi::Lang::translateFor(this, QStringLiteral("Address to open in a browser")));
    edtNoBrowserAddress->setToolTip(edtNoBrowserAddress->accessibleName());
    // The panel takes the label's fresh translation as its accessible name, so the announcement at
    // the end speaks the sentence now on screen.
    setAccessibleName(lblNoBrowser->text());
    edtNoBrowserAddress->setText(url);
    edtNoBrowserAddress->setCursorPosition(0);
    show();
    raise();
    // Selected and focused: Ctrl+C copies it at once.
    edtNoBrowserAddress->selectAll();
    // Focus is asked for only after show(), because a hidden widget cannot hold the keyboard
    // focus.
    edtNoBrowserAddress->setFocus(Qt::OtherFocusReason);
    Tovi::announceAccessible(this);
}

} // namespace Glyphmere
