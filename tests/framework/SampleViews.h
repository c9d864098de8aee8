#pragma once

// Small screens of the tests' own, with layouts in qml/ beside this file.
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "viewpresentors/BaseViewPresentor.h"
#include "views/QuorvelView.h"

#include <QStringList>

struct SampleLog {
    static inline QStringList events;
    static inline int alive = 0;
};

class SamplePresentor : public BaseViewPresentor {
    Q_OBJECT
public:
    using BaseViewPresentor::BaseViewPresentor;
};

// Records its life in SampleLog; shows the data's "note" and creates a presenter per activation.
class SampleView : public QuorvelView {
    Q_OBJECT
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    Q_PROPERTY(QString nextScreen READ nextScreen WRITE setNextScreen NOTIFY nextScreenChanged)
public:
    explicit SampleView(QQuickItem* parent = nullptr) : QuorvelView(parent) { ++SampleLog::alive; }
    ~SampleView() override { --SampleLog::alive; }

    QString note() const { return m_note; }
    QString nextScreen() const { return m_next; }
    void setNextScreen(const QString& s)
    {
        m_next = s;
        emit nextScreenChanged();
    }
    QString tag() const { return navigationData() ? navigationData()->text("tag") : QStringLiteral("?"); }
    bool trackingAtCreation = false;

    // What a screen does to write into its data from C++.
    void write(const QString& key, const QString& value) { navigationData()->set(key, value); }
    // A screen giving itself a data object.
    bool adopt(NavigationData* data) { return setNavigationData(data); }

signals:
    void noteChanged();
    void nextScreenChanged();

protected:
    void onCreationComplete() override
    {
        QuorvelView::onCreationComplete();
        trackingAtCreation = _appTracking != nullptr;
        SampleLog::events << tag() + ":create";
    }
    void onActivate() override
    {
        setPresenter(new SamplePresentor);
        m_note = navigationData() ? navigationData()->text("note") : QString();
        emit noteChanged();
        SampleLog::events << tag() + ":activate";
    }
    void onDeactivate() override { SampleLog::events << tag() + ":deactivate"; }

private:
    QString m_note;
    QString m_next;
};

// Pushes the screen named in its data's "redirect" as soon as it is activated.
class RedirectView : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    void onActivate() override
    {
        SampleView::onActivate();
        navigator()->pushView(navigationData()->text("redirect"), navigationData());
    }
};

// A first screen of a tab: its goBack does nothing.
class RootView : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;
    void goBack() override {}
};
