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
class Lang : public QObject
{
    Q_OBJECT

public:
    explicit Lang(QObject *parent = nullptr);
    ~Lang() override;

    // One "key=value" per line; the key ends at the first "=", the value
    // keeps all its spaces. Lines without "=" or with an empty key are
    // dropped; the first of two equal keys wins.
    static QHash<QString, QString> ParseTable(const QString &text);

    // Replaces the table of lang; it comes into force at once when lang
    // is the language already chosen.
    void AddTable(const QString &lang, const QHash<QString, QString> &table);
    // Reads a UTF-8 table from a file or a ":/" resource.
    bool loadTable(const QString &lang, const QString &path);
    bool hasTable(const QString &lang) const { return m_tables.contains(lang); }
    QHash<QString, QString> Table(const QString &lang) const { return m_tables.value(lang); }

    QString language() const { return m_lang; }
    void setLang(const QString &lang);

    bool isInForce() const { return m_inForce; }

    // caption's translation while a table is in force, otherwise caption.
    // An empty value counts as no translation.
    QString Translate(const QString &caption) const;

    // The translation component of the widget's window, or of the window
    // that owns that window; null when there is none.
    static Lang *Of(const QWidget *widget);
    // text translated by the component of widget's window, if any.
    static QString translateFor(const QWidget *widget, const QString &text);

    // The captions of one widget (for a menu or a menu bar, its actions and
    // those of its submenus), and of every widget there is.
    void translateWidget(QWidget *widget) const;

    // Marks a control whose text the program sets from data (font names,
    // descriptions): the table never touches it, even when the text
    // happens to equal a key.
    static void setShownAsSet(QWidget *widget);
    static bool isShownAsSet(const QWidget *widget);
    // Tooltips, accessible names and descriptions go through the table as
    // captions do; a control marked as shown as set keeps its caption but
    // not these, which the program itself names.
    void translateAll() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void translateMenu(QMenu *menu, int depth) const;
    void updateInForce();

    QHash<QString, QHash<QString, QString>> m_tables;
    QHash<QString, QString> m_active; // a shared copy of the table in force
    QString m_lang;
    bool m_inForce = false;
    bool m_filtering = false;
};

} // namespace Tovi
