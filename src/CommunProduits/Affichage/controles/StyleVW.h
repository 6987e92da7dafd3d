#pragma once
// The console's look: the Fusion style with the product's light or dark palette, the scroll-bar
// width the screens count with, and a small style sheet kept in the resources.
#include <QProxyStyle>
#include <QString>

class TStyleVW : public QProxyStyle
{
public:
    // The width of a scroll bar, the system metric the forms size themselves with.
    static constexpr int LargeurBarreDefilement = 17;

    explicit TStyleVW(bool ASombre);

    int pixelMetric(PixelMetric AMetrique, const QStyleOption* AOption = nullptr,
                    const QWidget* AWidget = nullptr) const override;
    QPalette standardPalette() const override;

    bool EstSombre() const { return FSombre; }

private:
    bool FSombre;
};

// The style sheet of a resource ("THEME_VW", "THEME_VWSOMBRE"); raises EReadError when the
// program has no such resource.
QString FeuilleStyleRessource(const QString& ANomRessource);
// The style sheet of a file; raises EReadError when it cannot be read.
QString FeuilleStyleFichier(const QString& AFichier);
