// Prints, one JSON object a line, the HTML texts that the controls build for the developer views
// and hints, with the user texts that went into each:
//   {"kind": "menu" | "images" | "hint", "html": ..., "texts": [...]}
#include "CommunProduits/Affichage/boutons/ImagesTracees.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "serialisation/options/DebuggerListeImage.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <cstdio>

namespace {

// Tags, entities, comments and accents that must survive the trip into HTML. In a Qt menu a single
// & also marks the shortcut letter, so these texts test both readings of it.
const QStringList Texts = {
    QStringLiteral("Salle <b>12</b> & \"labo\""),
    QStringLiteral("</td></tr></table><script>alert('x')</script>"),
    QStringLiteral("a < b && c > d"),
    QStringLiteral("&amp; déjà encodé ? &lt;"),
    QStringLiteral("<!-- commentaire --> <![CDATA[x]]>"),
    QStringLiteral("Élève d'été — « guillemets »"),
    QStringLiteral("&Ouvrir & fermer"),
};

// Compact JSON writes a line break inside the HTML as \n, which keeps each object on one line.
void Print(const char* AKind, const QString& AHtml, const QStringList& ATexts)
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), QString::fromLatin1(AKind));
    o.insert(QStringLiteral("html"), AHtml);
    o.insert(QStringLiteral("texts"), QJsonArray::fromStringList(ATexts));
    std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
}

struct NoOp
{
    void Click(QObject*) {}
};

// Puts the same text in four places of one menu: an entry, a submenu title, a hidden entry and a
// disabled one. The output names it once, so a reader has to look for several occurrences.
void MenuListings()
{
    // Target of the click handlers; declared outside the loop so that it outlives the menus bound
    // to it.
    NoOp noop;
    for (const QString& t : Texts) {
        TVWPopupMenu menu;
        auto* item = new TMenuItem(QStringLiteral("Item"), &menu);
        item->setText(t);
        item->OnClick = TNotifyEvent::De<&NoOp::Click>(&noop);
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        menu.addAction(item);
        menu.addSeparator();
        auto* sub = new QMenu(&menu);
        sub->setTitle(t);
        menu.addMenu(sub);
        auto* hidden = new TMenuItem(QStringLiteral("Hidden"), sub);
        hidden->setText(t);
        hidden->setVisible(false);
        sub->addAction(hidden);
        auto* disabled = new TMenuItem(QStringLiteral("Disabled"), sub);
        disabled->setText(t);
        disabled->setEnabled(false);
        sub->addAction(disabled);
        Print("menu", MenuVersHTML(&menu), {t});
    }
}

// Reports its text as the drawing routines do.
class ReportingArea : public QWidget
{
public:
    QString Text;

protected:
    // Paints nothing and only reports to the tracer. The last call passes two characters of
    // Unicode's private use area, U+F013 and U+E901, then a plain "A".
    void paintEvent(QPaintEvent*) override
    {
        TDebuggerListeImage::TraceTexteBrut(Text);
        TDebuggerListeImage::TraceImgRessource(Text);
        TDebuggerListeImage::TraceOrnaFontChar(QString(QChar(0xF013)) + QChar(0xE901) + QChar(0x41));
    }
};

void PictureListings()
{
    // Set before the first listing and left on for the rest of the run, title hints included.
    GOptionsLibrairies.EspionStructureVelloria = true;
    for (const QString& t : Texts) {
        ReportingArea area;
        area.resize(20, 20);
        area.Text = t;
        // Two listings per text, one for each value of the flag: 7 texts give 14 lines.
        Print("images", TableauHTMLImagesTracees(&area, false), {t});
        Print("images", TableauHTMLImagesTracees(&area, true), {t});
    }
}

// Asks for the hint of a title made too long for its 120-pixel panel. The text reported is the
// whole title, suffix included, not just the entry of Texts.
void TitleHints()
{
    for (const QString& t : Texts) {
        QWidget form;
        auto* panel = new TVWPanelTitre(&form);
        const QString title = t + QStringLiteral(" : un titre assez long pour être coupé");
        panel->resize(120, panel->HauteurTitre());
        panel->SetCaption(title);
        // Positions the panel after its size and caption are set and before its title rectangle is
        // read.
        panel->ForcerPositionnement();
        const TRect r = panel->RectTitre();
        // The point lies one pixel inside the left edge of the title.
        Print("hint", panel->TexteBulleTitre(QPoint(r.Left + 1, 5)), {title});
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MenuListings();
    PictureListings();
    TitleHints();
    return 0;
}
