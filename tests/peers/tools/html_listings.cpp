// Prints, one JSON object a line, the HTML texts that the controls build for the developer views
// and hints, with the user texts that went into each:
//   {"kind": "menu" | "images" | "hint", "html": ..., "texts": [...]}
#include "CommunProduits/Affichage/boutons/ImagesTracees.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "core/options/DebuggerListeImage.h"
#include "core/options/OptionsLibrairies.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <cstdio>

namespace {

const QStringList Textes = {
    QStringLiteral("Salle <b>12</b> & \"labo\""),
    QStringLiteral("</td></tr></table><script>alert('x')</script>"),
    QStringLiteral("a < b && c > d"),
    QStringLiteral("&amp; déjà encodé ? &lt;"),
    QStringLiteral("<!-- commentaire --> <![CDATA[x]]>"),
    QStringLiteral("Élève d'été — « guillemets »"),
    QStringLiteral("&Ouvrir & fermer"),
};

void Imprimer(const char* AGenre, const QString& AHtml, const QStringList& ATextes)
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), QString::fromLatin1(AGenre));
    o.insert(QStringLiteral("html"), AHtml);
    o.insert(QStringLiteral("texts"), QJsonArray::fromStringList(ATextes));
    std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
}

struct TRien
{
    void Clic(QObject*) {}
};

void Menus()
{
    TRien rien;
    for (const QString& t : Textes) {
        TVWPopupMenu menu;
        auto* item = new TMenuItem(QStringLiteral("Item"), &menu);
        item->setText(t);
        item->OnClick = TNotifyEvent::De<&TRien::Clic>(&rien);
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        menu.addAction(item);
        menu.addSeparator();
        auto* sous = new QMenu(&menu);
        sous->setTitle(t);
        menu.addMenu(sous);
        auto* cache = new TMenuItem(QStringLiteral("Cache"), sous);
        cache->setText(t);
        cache->setVisible(false);
        sous->addAction(cache);
        auto* inactif = new TMenuItem(QStringLiteral("Inactif"), sous);
        inactif->setText(t);
        inactif->setEnabled(false);
        sous->addAction(inactif);
        Imprimer("menu", MenuVersHTML(&menu), {t});
    }
}

// Reports its texts as the drawing routines do.
class TZone : public QWidget
{
public:
    QString Texte;

protected:
    void paintEvent(QPaintEvent*) override
    {
        TDebuggerListeImage::TraceTexteBrut(Texte);
        TDebuggerListeImage::TraceImgRessource(Texte);
        TDebuggerListeImage::TraceOrnaFontChar(QString(QChar(0xF013)) + QChar(0xE901) + QChar(0x41));
    }
};

void Images()
{
    GOptionsLibrairies.EspionStructureVelloria = true;
    for (const QString& t : Textes) {
        TZone zone;
        zone.resize(20, 20);
        zone.Texte = t;
        Imprimer("images", TableauHTMLImagesTracees(&zone, false), {t});
        Imprimer("images", TableauHTMLImagesTracees(&zone, true), {t});
    }
}

void Bulles()
{
    for (const QString& t : Textes) {
        QWidget fiche;
        auto* panneau = new TVWPanelTitre(&fiche);
        const QString titre = t + QStringLiteral(" : un titre assez long pour être coupé");
        panneau->resize(120, panneau->HauteurTitre());
        panneau->SetCaption(titre);
        panneau->ForcerPositionnement();
        const TRect r = panneau->RectTitre();
        Imprimer("hint", panneau->TexteBulleTitre(QPoint(r.Left + 1, 5)), {titre});
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Menus();
    Images();
    Bulles();
    return 0;
}
