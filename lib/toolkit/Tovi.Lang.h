#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QMenu;
class QWidget;

namespace Tovi {

// Translation tables keyed by language code. While the table of the chosen
// language is in force, every caption that equals one of its keys exactly
// is replaced by the key's value: at once for the widgets that exist, and
// later whenever a widget is polished or its style changes.
class TLang : public QObject
{
    Q_OBJECT

public:
    explicit TLang(QObject *iParent = nullptr);
    ~TLang() override;

    // One "key=value" per line; the key ends at the first "=", the value
    // keeps all its spaces. Lines without "=" or with an empty key are
    // dropped; the first of two equal keys wins.
    static QHash<QString, QString> ParseTable(const QString &iText);

    // Replaces the table of iLang; it comes into force at once when iLang
    // is the language already chosen.
    void AddTable(const QString &iLang, const QHash<QString, QString> &iTable);
    // Reads a UTF-8 table from a file or a ":/" resource.
    bool LoadTable(const QString &iLang, const QString &iPath);
    bool HasTable(const QString &iLang) const { return FTables.contains(iLang); }
    QHash<QString, QString> Table(const QString &iLang) const { return FTables.value(iLang); }

    QString Lang() const { return FLang; }
    void SetLang(const QString &iLang);

    bool IsInForce() const { return FInForce; }

    // iCaption's translation while a table is in force, otherwise iCaption.
    // An empty value counts as no translation.
    QString Translate(const QString &iCaption) const;

    // The translation component of the widget's window, or of the window
    // that owns that window; null when there is none.
    static TLang *Of(const QWidget *iWidget);
    // iText translated by the component of iWidget's window, if any.
    static QString TranslateFor(const QWidget *iWidget, const QString &iText);

    // The captions of one widget (for a menu or a menu bar, its actions and
    // those of its submenus), and of every widget there is.
    void TranslateWidget(QWidget *iWidget) const;

    // Marks a control whose text the program sets from data (font names,
    // descriptions): the table never touches it, even when the text
    // happens to equal a key.
    static void SetShownAsSet(QWidget *iWidget);
    static bool IsShownAsSet(const QWidget *iWidget);
    // Tooltips, accessible names and descriptions go through the table as
    // captions do; a control marked as shown as set keeps its caption but
    // not these, which the program itself names.
    void TranslateAll() const;

protected:
    bool eventFilter(QObject *iWatched, QEvent *iEvent) override;

private:
    void TranslateMenu(QMenu *iMenu, int iDepth) const;
    void UpdateInForce();

    QHash<QString, QHash<QString, QString>> FTables;
    QHash<QString, QString> FActive; // a shared copy of the table in force
    QString FLang;
    bool FInForce = false;
    bool FFiltering = false;
};

} // namespace Tovi
