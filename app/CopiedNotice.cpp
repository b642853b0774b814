#include "CopiedNotice.h"

#include "Controls.h"

#include "Accessible.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace Glyphmere {

CopiedNotice::CopiedNotice(QWidget *parent)
    : Tovi::TRectangle(parent)
{
    setObjectName(QStringLiteral("rectCopied"));
    // Orca reads a notification as it shows; an alert only as a window.
    Tovi::setAccessibleRole(this, QAccessible::Notification);
    setFillColor(0xFF000000);
    setStrokeColor(0x00000000);
    setCornerRadius(8);
    setHitTest(false);
    // The glow is drawn inside the widget, so the widget grows by its size.
    setGlow(true, 0xFF000000, 0.4, 0.9);
    SetOpacity(0.9);
    const int glow = GlowSize();
    // The window's layout keeps it centred at this size, or wider for a
    // longer caption.
    setMinimumSize(Scaled(257) + 2 * glow, Scaled(50) + 2 * glow);
    resize(minimumSize());

    animOpacity = Named(new QPropertyAnimation(this, "opacity", this), "animOpacity");
    animOpacity->setStartValue(1.0);
    animOpacity->setEndValue(0.0);
    animOpacity->setDuration(1000);
    connect(animOpacity, &QPropertyAnimation::finished, this, &CopiedNotice::faded);

    lblCopied = Named(new QLabel(QStringLiteral("Copied"), this), "lblCopied");
    // At least its design size, and as wide as its caption in any language.
    lblCopied->setMinimumSize(Scaled(QSize(120, 47)));
    lblCopied->setAlignment(Qt::AlignCenter);
    lblCopied->setFont(pixelFont(lblCopied->font(), 24));
    lblCopied->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    lblCopied->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(glow, glow, glow, glow);
    box->addWidget(lblCopied, 0, Qt::AlignCenter);
}

void CopiedNotice::restartFade()
{
    // Still fading from the last copy: shown already, so Qt tells nothing.
    const bool showing = animOpacity->state() == QAbstractAnimation::Running;
    animOpacity->stop();
    animOpacity->start();
    // Read out at every copy, also while the notice still shows.
    Tovi::announceAccessible(this, showing);
}

} // namespace Glyphmere
