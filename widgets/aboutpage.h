#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class OverlayWidget;
class QGraphicsOpacityEffect;
class QGridLayout;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QTextBrowser;
class QVBoxLayout;

// The about panel, centred over its parent above an overlay of its own;
// both fade in and out together.
class AboutPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(AboutPage)

public:
    explicit AboutPage(QWidget *parent);
    ~AboutPage() override;

    void addSiteButton(QString text, QString url, QColor color);

    QGraphicsOpacityEffect *opacityEffect;
    QPropertyAnimation *fade;
    OverlayWidget *overlay;
    // The window sets its HTML once.
    QTextBrowser *textBrowser;

public slots:
    void showAboutPage();
    void hideAboutPage();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void attachToParent();
    void centreOnParent();
    void setupUi();
    void restartFade(double endValue);
    void useEffectOnlyWhileFading(const QVariant &opacity);
    void onFadeFinished();
    void onOverlayPressed();

    QGridLayout *gridLayout;
    QWidget *siteButtonsWidget;
    QVBoxLayout *buttonsLayout;
    QScrollArea *scrollArea;
    QLabel *logo;
    bool shown;
};
