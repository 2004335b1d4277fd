#pragma once
// What does not fit on a panel, in the program's font: a text that needs
// more room than its label has, a control out of its parent, and two
// controls on top of each other. Empty when the panel is tidy.

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace dazeze::test {

inline QString Described(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return QStringLiteral("label \"%1\"").arg(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return QStringLiteral("button \"%1\"").arg(button->text());
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

inline void CollectLayoutProblems(QWidget* parent, QStringList& problems) {
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < children.size(); ++i) {
        QWidget* child = children[i];
        if (child->isHidden()) continue;
        if (!parent->rect().contains(child->geometry())) problems << Described(child) + " sticks out of its parent";
        if (auto* label = qobject_cast<QLabel*>(child)) {
            const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                : label->sizeHint().width() <= label->width() &&
                                                      label->sizeHint().height() <= label->height();
            if (!fits) problems << Described(child) + " is clipped";
        }
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            if (button->sizeHint().width() > button->width()) problems << Described(child) + " is clipped";
        }
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            if (!children[j]->isHidden() && child->geometry().intersects(children[j]->geometry())) {
                problems << Described(child) + " overlaps " + Described(children[j]);
            }
        }
        CollectLayoutProblems(child, problems);
    }
}

inline QStringList LayoutProblems(QWidget* panel) {
    QStringList problems;
    CollectLayoutProblems(panel, problems);
    return problems;
}

}  // namespace dazeze::test
