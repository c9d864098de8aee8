#pragma once

#include "core/components/CustomTextInput.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The search box at the top of the searchable lists: one CustomTextInput (`searchInput`,
// made by the layout SearchInput.qml) with the prompt "Search". It sends `change` after each
// edit by the user (after the inner input's own), and while its input has the focus it
// switches the application's resizing for the soft keyboard off; leaving the input always
// switches it on again. It spans the full width of its parent unless given a width.
class SearchInput : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CustomTextInput* searchInput READ searchInput WRITE setSearchInput NOTIFY searchInputChanged)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY promptChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(qreal inset READ inset CONSTANT)
    Q_PROPERTY(QUrl searchIcon READ searchIcon CONSTANT)
    Q_PROPERTY(QSizeF searchIconSize READ searchIconSize CONSTANT)
public:
    explicit SearchInput(QQuickItem* parent = nullptr);
    ~SearchInput() override;

    CustomTextInput* searchInput() const { return m_input; }
    void setSearchInput(CustomTextInput* input);
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);
    // The inner input's value; empty text while it shows the prompt or does not exist yet.
    QString text() const { return m_input ? m_input->text() : QString(); }
    // The margin between the box's edges and its field.
    qreal inset() const;
    QUrl searchIcon() const;
    QSizeF searchIconSize() const;

signals:
    void searchInputChanged();
    void promptChanged();
    void textChanged();
    void change();

protected:
    virtual void searchInput_changeHandler();
    virtual void searchInput_focusInHandler();
    virtual void searchInput_focusOutHandler();
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void followParentWidth();

    QPointer<CustomTextInput> m_input;
    QString m_prompt = QStringLiteral("Search");
    QMetaObject::Connection m_parentWidth;
};
