#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Tovi {
class TStyleBook;
class TText;
class TWebLabel;
} // namespace Tovi

namespace Glyphmere {

class BrowserNotice;

// The modal About window: the program's name (a link to its home page), the
// platforms, the version, two credit lines, a faint copy of the icon and a
// badge linking to the toolkit's page. Made afresh for every showing.
class TfrmVersion : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmVersion(QWidget *owner = nullptr);
    ~TfrmVersion() override;

    // Shows the window modally over owner in style's look (none: the
    // toolkit's own look) and returns once it has closed and been freed.
    static void New(QWidget *owner, Tovi::TStyleBook *style);

    // The link on the title; lives exactly as long as the window.
    Tovi::TWebLabel *WebLabel() const { return FWebLabel.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void FormCreate();
    void FormDestroy();
    void imgBuiltWithClick();

    // Controls, in stacking order (each is also its objectName).
    QWidget *imgIcon = nullptr;
    QWidget *layoutBottom = nullptr;
    QPushButton *btnVersionClose = nullptr;
    QWidget *layoutCopyrightBase = nullptr;
    Tovi::TText *textCopyrightProgram = nullptr;
    Tovi::TText *textCopyrighDesign = nullptr;
    QWidget *listTitleUnder = nullptr;
    Tovi::TText *textPlatform = nullptr;
    QLabel *textTitle = nullptr;
    Tovi::TText *textVersion = nullptr;
    QWidget *imgBuiltWith = nullptr;
    // Over the credit lines when a link found no browser.
    BrowserNotice *rectNoBrowser = nullptr;

    std::unique_ptr<Tovi::TWebLabel> FWebLabel;
};

} // namespace Glyphmere
