#include "platform/qt/accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace tallymere::qt {

namespace {

constexpr char kRoleProperty[] = "tallymereAccessibleRole";
constexpr char kAnnouncementName[] = "tallymereAnnouncement";

// The name of a label's CaptionOf, made once: labels are looked through for it often.
const QString& captionName() {
    static const QString name = QStringLiteral("tallymereCaptionOf");
    return name;
}

// Which control a label captions, kept by the label whether or not it is the control's buddy.
class CaptionOf final : public QObject {
  public:
    explicit CaptionOf(QLabel& label) : QObject(&label) { setObjectName(captionName()); }
    QPointer<QWidget> control;
};

QWidget* captionedBy(const QObject& label) {
    const auto* caption = label.findChild<CaptionOf*>(captionName(), Qt::FindDirectChildrenOnly);
    return caption != nullptr ? caption->control.data() : nullptr;
}

// The labels beside `control` that caption it, in the order of their widgets.
QList<QLabel*> captionsOf(const QWidget& control) {
    QList<QLabel*> found;
    if (QWidget* parent = control.parentWidget())
        for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (captionedBy(*label) == &control) found.append(label);
    return found;
}

// A control with one caption has it as its buddy, one with several has none.
void settleBuddies(QWidget* control) {
    if (control == nullptr) return;
    const QList<QLabel*> captions = captionsOf(*control);
    for (QLabel* label : captions) label->setBuddy(captions.size() == 1 ? control : nullptr);
}

// A widget as QAccessibleWidget shows it, with the role its property names,
// read each time it is asked. A status bar's name loses its trailing blanks; a
// painted label that captions a control says so from its side too.
class RoleInterface final : public QAccessibleWidget {
  public:
    explicit RoleInterface(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        return static_cast<QAccessible::Role>(widget()->property(kRoleProperty).toInt());
    }

    QString text(QAccessible::Text kind) const override {
        const QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && role() == QAccessible::StatusBar)
            return withoutTrailingBlanks(text);
        return text;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        QWidget* captioned = captionedBy(*widget());
        if ((match & QAccessible::Labelled) && captioned != nullptr) {
            if (QAccessibleInterface* control = QAccessible::queryAccessibleInterface(captioned))
                found.append({control, QAccessible::Labelled});
        }
        return found;
    }
};

QAccessibleInterface* roleFactory(const QString&, QObject* object) {
    if (!object->isWidgetType() || !object->property(kRoleProperty).isValid()) return nullptr;
    return new RoleInterface(static_cast<QWidget*>(object));
}

}  // namespace

void setLabelFor(QLabel& label, QWidget* control) {
    auto* caption = label.findChild<CaptionOf*>(captionName(), Qt::FindDirectChildrenOnly);
    if (caption == nullptr) caption = new CaptionOf(label);
    QPointer<QWidget> before = caption->control;
    caption->control = control;
    label.setBuddy(nullptr);
    settleBuddies(before);
    settleBuddies(control);
}

QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    text.truncate(end);
    return text;
}

void setAccessibleRole(QWidget& widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
    widget.setProperty(kRoleProperty, static_cast<int>(role));
    // Qt may have made the widget's interface while it was being constructed,
    // before the property said anything; that one gives way to ours.
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(&widget);
    if (current != nullptr && dynamic_cast<RoleInterface*>(current) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
        QAccessible::queryAccessibleInterface(&widget);
    }
}

QAccessible::Role qtAccessibleRole(AccessibleRole role, QAccessible::Role nativeRole) {
    switch (role) {
        case AccessibleRole::StaticText:
            return QAccessible::StaticText;
        case AccessibleRole::StatusBar:
            return QAccessible::StatusBar;
        case AccessibleRole::Alert:
            return QAccessible::AlertMessage;
        case AccessibleRole::Default:
            break;
    }
    return nativeRole;
}

void announce(QWidget& widget, const QString& text) {
    auto* note =
        widget.findChild<QWidget*>(QLatin1String(kAnnouncementName), Qt::FindDirectChildrenOnly);
    if (note == nullptr && text.isEmpty()) return;
    if (note == nullptr) {
        note = new QWidget(&widget);
        note->setObjectName(QLatin1String(kAnnouncementName));
        note->setGeometry(0, 0, 0, 0);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->setFocusPolicy(Qt::NoFocus);
        note->hide();
        setAccessibleRole(*note, QAccessible::Notification);
    }
    // Screen readers speak a notification when it is shown: hidden first, it
    // is shown anew for every text.
    note->hide();
    note->setAccessibleName(text);
    if (!text.isEmpty()) note->show();
}

}  // namespace tallymere::qt
