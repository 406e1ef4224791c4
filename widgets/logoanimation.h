#pragma once

#include <QFont>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QString>

// The maker's name in the title bar: it glows under the mouse and switches
// between its Latin and Persian spelling each time the mouse leaves.
class LogoAnimation final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(LogoAnimation)

public:
    explicit LogoAnimation(QWidget *parent);
    ~LogoAnimation() override;

    QString latinLogoText() const;
    QString persianLogoText() const;

    QGraphicsDropShadowEffect shadow;

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString logoTemplate;
    bool latin;
    // Hides QWidget::font() on purpose: only this one is ever applied.
    QFont font;
};
