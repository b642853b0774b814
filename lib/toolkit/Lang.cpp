/*
 * Keeps the translation tables and rewrites widget captions in place while the chosen language has
 * a table. Loading, adding a table or choosing a language leads to updateInForce, which copies the
 * matching table into m_active, installs or removes an event filter on the application, and then
 * runs over the existing widgets. The filter catches widgets polished or restyled later and hands
 * them to the same translateWidget. Lookups go through Translate, which returns its argument
 * unchanged when nothing matches, so callers compare the two and set a caption only if it differs.
 */
#include "Lang.h"

#include "Shapes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace Tovi {

namespace {

// A table is a few dozen lines; anything this large is not one.
constexpr qint64 kMaxTableBytes = 16 * 1024 * 1024;
// Menus nest a level or two; the limit only guards against odd cycles.
constexpr int kMaxMenuDepth = 8;

} // namespace

Lang::Lang(QObject *parent)
    : QObject(parent)
{
}

// The application object may already be gone when this runs, so it is checked before the filter is
// taken off it.
Lang::~Lang()
{
    if (m_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

QHash<QString, QString> Lang::ParseTable(const QString &text)
{
    QHash<QString, QString> table;
    QStringView view(text);
    if (view.startsWith(QChar(0xFEFF)))
        view = view.mid(1);

    // The loop runs while start is not past the end, so a last line without a newline is read too.
    // For "a=b" no newline is found, end becomes 3 and start 4, which ends the loop; "a=b\n" takes
    // one more pass over an empty line, which is skipped.
    qsizetype start = 0;
    while (start <= view.size()) {
        qsizetype end = view.indexOf(u'\n', start);
        if (end < 0)
            end = view.size();
        QStringView line = view.mid(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Covers both a missing "=" (-1) and an empty key (0). "a=b=c" gives the key "a" and the
        // value "b=c".
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).toString();
        if (!table.contains(key))
            table.insert(key, line.mid(equals + 1).toString());
    }
    return table;
}

// m_active is a copy, so replacing the table of the current language has to refresh it as well.
void Lang::AddTable(const QString &lang, const QHash<QString, QString> &table)
{
    m_tables.insert(lang, table);
    if (lang == m_lang)
        updateInForce();
}

bool Lang::loadTable(const QString &lang, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > kMaxTableBytes)
        return false;
    // What the file holds, never more than the cap: one read of the cap
    // would set aside the whole cap for every table.
    QByteArray bytes;
    // The first read asks for one byte more than the reported size, enough for an ordinary file in
    // one go; a source that reports 0 starts with one byte and goes on in 64 KiB steps. Reads stop
    // at one byte past the cap, and that extra byte is what shows the data to be too large.
    qint64 chunk = file.size() + 1;
    while (bytes.size() <= kMaxTableBytes) {
        const QByteArray part = file.read(std::min(chunk, kMaxTableBytes + 1 - bytes.size()));
        if (part.isEmpty())
            break;
        bytes += part;
        chunk = 64 * 1024;
    }
    if (bytes.size() > kMaxTableBytes)
        return false;
    // Reached only after every check has passed, so a failed load leaves an earlier table of this
    // language as it was.
    AddTable(lang, ParseTable(QString::fromUtf8(bytes)));
    return true;
}

void Lang::setLang(const QString &lang)
{
    m_lang = lang;
    updateInForce();
}

void Lang::updateInForce()
{
    // A language without a table is not an error: m_active is emptied and Translate hands captions
    // back unchanged.
    const auto table = m_tables.constFind(m_lang);
    m_inForce = table != m_tables.constEnd();
    m_active = m_inForce ? *table : QHash<QString, QString>();

    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // m_filtering keeps installing and removing paired, however often the language or its table
    // changes.
    if (m_inForce && !m_filtering) {
        app->installEventFilter(this);
        m_filtering = true;
    } else if (!m_inForce && m_filtering) {
        app->removeEventFilter(this);
        m_filtering = false;
    }
    if (m_inForce)
        translateAll();
}

QString Lang::Translate(const QString &caption) const
{
    if (!m_inForce || caption.isEmpty())
        return caption;
    const auto found = m_active.constFind(caption);
    if (found == m_active.constEnd() || found->isEmpty())
        return caption;
    return *found;
}

// Called with depth 0 for a menu and 1 for a menu bar's submenus; menus at depth 8 are still
// translated, deeper ones are left alone.
void Lang::translateMenu(QMenu *menu, int depth) const
{
    if (depth > kMaxMenuDepth)
        return;
    // The title is the text of the menu's own action.
    const QString title = menu->title();
    const QString translated = Translate(title);
    if (translated != title)
        menu->setTitle(translated);

    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        const QString t = Translate(text);
        if (t != text)
            action->setText(t);
        if (QMenu *sub = action->menu<QMenu *>())
            translateMenu(sub, depth + 1);
    }
}

void Lang::setShownAsSet(QWidget *widget)
{
    if (widget)
        widget->setProperty("shownAsSet", true);
}

bool Lang::isShownAsSet(const QWidget *widget)
{
    return widget && widget->property("shownAsSet").toBool();
}

Lang *Lang::Of(const QWidget *widget)
{
    // Each pass jumps to the window and looks among its direct children, so the component must be
    // parented to the window itself. The step to parentWidget then leads from a dialog to the
    // window that owns it.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        w = w->window();
        if (auto *lang = w->findChild<Lang *>(QString(), Qt::FindDirectChildrenOnly))
            return lang;
    }
    return nullptr;
}

QString Lang::translateFor(const QWidget *widget, const QString &text)
{
    const Lang *lang = Of(widget);
    return lang ? lang->Translate(text) : text;
}

void Lang::translateWidget(QWidget *widget) const
{
    if (!m_inForce || !widget)
        return;
    const QString tip = widget->toolTip();
    if (const QString t = Translate(tip); t != tip)
        widget->setToolTip(t);
    const QString name = widget->accessibleName();
    if (const QString t = Translate(name); t != name)
        widget->setAccessibleName(t);
    const QString description = widget->accessibleDescription();
    if (const QString t = Translate(description); t != description)
        widget->setAccessibleDescription(t);
    // Placed after the tooltip and accessible texts, because the mark protects only the caption.
    if (isShownAsSet(widget))
        return;

    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        const QString text = button->text();
        const QString t = Translate(text);
        if (t != text)
            button->setText(t);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        const QString text = label->text();
        const QString t = Translate(text);
        if (t != text)
            label->setText(t);
    } else if (auto *shape = qobject_cast<TText *>(widget)) {
        shape->SetText(Translate(shape->Text()));
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        for (int i = 0, n = combo->count(); i < n; ++i) {
            const QString text = combo->itemText(i);
            const QString t = Translate(text);
            if (t != text)
                combo->setItemText(i, t);
        }
    } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
        for (int i = 0, n = list->count(); i < n; ++i) {
            QListWidgetItem *item = list->item(i);
            const QString text = item->text();
            const QString t = Translate(text);
            if (t != text)
                item->setText(t);
        }
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        const QString title = group->title();
        const QString t = Translate(title);
        if (t != title)
            group->setTitle(t);
    } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
        translateMenu(menu, 0);
    } else if (auto *bar = qobject_cast<QMenuBar *>(widget)) {
        const QList<QAction *> actions = bar->actions();
        for (QAction *action : actions) {
            if (QMenu *sub = action->menu<QMenu *>()) {
                translateMenu(sub, 1);
            } else if (!action->isSeparator()) {
                const QString text = action->text();
                const QString t = Translate(text);
                if (t != text)
                    action->setText(t);
            }
        }
    }
}

void Lang::translateAll() const
{
    // Widgets exist only under a QApplication; with a plain core application there is nothing to
    // walk.
    if (!m_inForce || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        translateWidget(widget);
}

// Runs before the widget handles the event itself, and passes the event on. The isWidgetType check
// is what makes the static_cast valid, since an application filter sees events of all objects.
bool Lang::eventFilter(QObject *watched, QEvent *event)
{
    // Setting a caption sends neither event, so this cannot feed itself.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::StyleChange) && m_inForce
        && watched->isWidgetType())
        translateWidget(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}

} // namespace Tovi
