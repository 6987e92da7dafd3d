#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"
#include "testing/ModeAffichage.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/GalerieHtml.h"
#include "CommunProduits/Affichage/html/HtmlCacheDessin.h"
#include "CommunProduits/Affichage/html/GalerieTables.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <functional>
#include <span>
#include <vector>

namespace {

using Opt = THtmlDocument::TypeDrawOption;
using Err = THtmlDocument::TypeDrawError;

constexpr int32_t Largeur = 360, Hauteur = 700;

struct TResultat
{
    QImage Image;
    TRect Rect;
    THtmlDocument::TypeDrawErrors Erreurs;
};

// As a window paints: a new canvas on a cleared picture, the document measured then drawn in
// what it measured (capped to the picture), with an optional clip.
TResultat Peindre(THtmlDocument& d, int32_t ALargeur = Largeur, std::optional<TRect> AClip = {})
{
    TResultat r{QImage(Largeur + 40, Hauteur, QImage::Format_ARGB32_Premultiplied), {}, {}};
    r.Image.fill(Qt::magenta);
    TPainterCanvas c(&r.Image);
    if (AClip) c.IntersectClipRect(*AClip);
    const TRect mesure = d.Draw(c, {0, 0, ALargeur, 100000}, {Opt::doCalcSize}, r.Erreurs);
    r.Rect = d.Draw(c, {0, 0, ALargeur, std::min(mesure.Bottom, Hauteur)}, {}, r.Erreurs);
    return r;
}

void Preparer(THtmlDocument& d, const QString& AHtml)
{
    d.SetHTMLString(AHtml);
    d.SetDefaultFont(QStringLiteral("Arial"), 9, {});
    d.SetPPICanvas(96);
}

} // namespace

// A redraw of an unchanged document is not laid out again, and paints exactly what the layout
// painted: every snippet of the three gallery pages (text, boxes, borders, lists, glyphs,
// pictures, form fields, tables), whole and through a clip, and the tables in dark mode.
TEST(HtmlCacheDessin, UnRedessinNeMetPasEnPage)
{
    const ModeAffichage mode(GestionThemesVCL().ModeSombre);
    int extraits = 0;
    for (const bool sombre : {false, true}) {
        GestionThemesVCL().ModeSombre = sombre;
        // Dark mode: the tables, whose coloured cells take their own text colour.
        const std::vector<std::span<const char* const>> pages =
            sombre ? std::vector{TablesHtml()} : std::vector{ExtraitsHtml(), ExtraitsHtmlRoutines(), TablesHtml()};
        for (const auto page : pages) {
            for (const char* extrait : page) {
                for (const std::optional<TRect> clip : {std::optional<TRect>{}, std::optional<TRect>{TRect{30, 12, 200, 90}}}) {
                    SCOPED_TRACE(extrait);
                    THtmlDocument d;
                    Preparer(d, QString::fromUtf8(extrait));
                    const TResultat premier = Peindre(d, Largeur, clip);
                    const int64_t misesEnPage = d.NombreMisesEnPage();
                    EXPECT_EQ(misesEnPage, 2);   // the measure and the drawing
                    for (int fois = 0; fois < 2; ++fois) {
                        const TResultat encore = Peindre(d, Largeur, clip);
                        EXPECT_EQ(d.NombreMisesEnPage(), misesEnPage);
                        EXPECT_EQ(encore.Rect, premier.Rect);
                        EXPECT_EQ(encore.Erreurs, premier.Erreurs);
                        EXPECT_TRUE(encore.Image == premier.Image);
                    }
                    ++extraits;
                }
            }
        }
    }
    EXPECT_GT(extraits, 40);

    // A drawing that was cut says so again.
    THtmlDocument d;
    Preparer(d, QStringLiteral("<p>") + QStringLiteral("mot ").repeated(2000) + QStringLiteral("</p>"));
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas c(&image);
    THtmlDocument::TypeDrawErrors erreurs;
    for (int fois = 0; fois < 2; ++fois) {
        d.Draw(c, {0, 0, 200, 100}, {}, erreurs);
        EXPECT_TRUE(erreurs.Contient(Err::deNotFinished));
    }
    EXPECT_EQ(d.NombreMisesEnPage(), 1);
}

// A long page drawn whole once, then painted band by band as a scrolled view paints it (the
// picture moved up, the clip on the band): each band is the band of a page laid out and painted
// in one go, with tall backgrounds, tables and lines that cross the band's edges.
TEST(HtmlCacheDessin, UnePageLongueRepeinteParBandes)
{
    QString html;
    for (int i = 0; i < 120; ++i) {
        if (i % 30 == 0) html += QStringLiteral("<div style=\"background-color:#C8E6FF\">");
        html += QStringLiteral("<p>Ligne %1 du <b>journal</b> des traitements, avec assez de mots pour tenir sur plus "
                               "d'une ligne à cette largeur.</p>").arg(i);
        if (i % 30 == 12)
            html += QStringLiteral("<table border=\"1\"><tr><td>cellule</td><td style=\"background-color:#FFF0C8\">"
                                   "autre</td></tr></table>");
        if (i % 30 == 29) html += QStringLiteral("</div>");
    }
    constexpr int32_t L = 300, H = 137;
    constexpr TRect Page{0, 0, L, 1 << 28};
    const auto bande = [&](THtmlDocument& d, int32_t AHaut) {
        QImage image(L, H, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter p(&image);
        p.translate(0, -AHaut);
        TPainterCanvas c(p, TRect{0, 0, L, Page.Bottom});
        c.SelectClipRect(TRect{0, AHaut, L, AHaut + H});
        THtmlDocument::TypeDrawErrors erreurs;
        d.Draw(c, Page, {}, erreurs);
        return image;
    };
    THtmlDocument garde;
    Preparer(garde, html);
    garde.SetDessinComplet(true);
    bande(garde, 0);
    const int64_t misesEnPage = garde.NombreMisesEnPage();
    for (const int32_t haut : {0, 5, 900, 2400, 4000, 7777, 9000, 200000}) {
        SCOPED_TRACE(haut);
        THtmlDocument neuf;
        Preparer(neuf, html);
        EXPECT_TRUE(bande(garde, haut) == bande(neuf, haut));
    }
    EXPECT_EQ(garde.NombreMisesEnPage(), misesEnPage);
}

// Every change that can alter the layout lays the document out again, and what is painted is
// the new content: the picture is the one a document made with the change from the start paints.
TEST(HtmlCacheDessin, UnChangementRemetEnPage)
{
    const QString html = QStringLiteral(
        "<p>Conseil de <b>classe</b> jeudi en salle B104, avec les <i>délégués</i>.</p>"
        "<table border=\"1\"><tr><td>avant</td><td style=\"background-color:#FFF0C8\">cellule</td></tr></table>"
        "<ul><li>premier</li><li>second</li></ul><p><input type=\"checkbox\"> <input type=\"text\" value=\"saisie\"></p>");
    const auto texte = [](THtmlDocument& d, const QString& AMot) -> THtmlInLine* {
        for (THtmlContent* n : d.FlatChildNodes())
            if (auto* i = dynamic_cast<THtmlInLine*>(n); i && i->ClearText() == AMot) return i;
        return nullptr;
    };
    const auto champ = [](THtmlDocument& d, TypeInputAttribute AGenre) -> THtmlInLine* {
        for (THtmlContent* n : d.FlatChildNodes())
            if (auto* i = dynamic_cast<THtmlInLine*>(n); i && i->InLineType() == TypeHtmlInLine::hiInput && i->InputType() == AGenre)
                return i;
        return nullptr;
    };
    struct TCas
    {
        const char* Nom;
        std::function<void(THtmlDocument&)> Changer;
        int32_t Largeur = ::Largeur;
        bool CommeDesLeDebut = true;
        bool Complet = false;   // drawn whole, as the viewer draws
        bool ChangeAvantLeTexte = false;   // the reference takes the change before its text
    };
    const TCas cas[] = {
        {"autre texte", [](THtmlDocument& d) { d.SetHTMLString(QStringLiteral("<p>Un <b>autre</b> texte</p>")); }},
        {"texte d'un noeud", [&](THtmlDocument& d) { texte(d, QStringLiteral("avant"))->SetClearText(QStringLiteral("après coup")); }},
        {"case cochée", [&](THtmlDocument& d) { champ(d, TypeInputAttribute::iaCheckbox)->SetChecked(true); }},
        {"valeur d'un champ", [&](THtmlDocument& d) { champ(d, TypeInputAttribute::iaText)->SetValue(QStringLiteral("autre saisie")); }},
        {"zoom", [](THtmlDocument& d) { d.SetZoomFactor(2.0f); }},
        // Nodes take the document's font once, at their first layout: not the same as from the start.
        {"police", [](THtmlDocument& d) { d.SetDefaultFont(QStringLiteral("Arial"), 12, {TFontStyle::fsBold}); }, Largeur, false},
        {"marge", [](THtmlDocument& d) { d.SetDocMargin(12); }},
        {"interligne", [](THtmlDocument& d) { d.SetLineSpacing(THtmlDocument::TypeLineSpacing::lsLarge); }},
        {"ajout", [](THtmlDocument& d) { d.AppendDocument(QStringLiteral("<p>ajouté <b>à la fin</b></p>")); }},
        {"recherche", [](THtmlDocument& d) { d.SearchWords({QStringLiteral("classe")}, {}); }},
        {"bornes", [](THtmlDocument& d) {
             THtmlDocument::TypeLimites l;
             l.LongueurMax = 40;
             d.SetLimites(l);
             d.PrepareDocument();
         }},
        {"mode sombre", [](THtmlDocument&) { GestionThemesVCL().ModeSombre = !GestionThemesVCL().ModeSombre; }},
        // Light then dark, against a document read in dark mode: a border without a colour of its own.
        {"clair puis sombre", [](THtmlDocument&) { GestionThemesVCL().ModeSombre = true; }, Largeur, true, false, true},
        {"clair puis sombre, dessin complet", [](THtmlDocument&) { GestionThemesVCL().ModeSombre = true; }, Largeur, true, true, true},
        {"largeur", [](THtmlDocument&) {}, 200},
    };
    const ModeAffichage mode(GestionThemesVCL().ModeSombre);
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        GestionThemesVCL().ModeSombre = false;
        THtmlDocument d;
        Preparer(d, html);
        d.SetDessinComplet(c.Complet);
        const TResultat avant = Peindre(d);
        Peindre(d);
        const int64_t misesEnPage = d.NombreMisesEnPage();
        c.Changer(d);
        const TResultat apres = Peindre(d, c.Largeur);
        EXPECT_GT(d.NombreMisesEnPage(), misesEnPage);
        EXPECT_FALSE(apres.Image == avant.Image);

        if (!c.CommeDesLeDebut) continue;
        // The same change made before any drawing.
        const bool sombre = GestionThemesVCL().ModeSombre;
        GestionThemesVCL().ModeSombre = false;
        THtmlDocument reference;
        if (c.ChangeAvantLeTexte) c.Changer(reference);
        Preparer(reference, html);
        reference.SetDessinComplet(c.Complet);
        reference.PrepareDocument();
        c.Changer(reference);
        GestionThemesVCL().ModeSombre = sombre;
        const TResultat attendu = Peindre(reference, c.Largeur);
        EXPECT_TRUE(apres.Image == attendu.Image);
        EXPECT_EQ(apres.Rect, attendu.Rect);
        // And the new content is kept in turn.
        const int64_t apresChangement = d.NombreMisesEnPage();
        EXPECT_TRUE(Peindre(d, c.Largeur).Image == apres.Image);
        EXPECT_EQ(d.NombreMisesEnPage(), apresChangement);
    }

    // Pictures or fonts of the process changed: every document lays out again.
    THtmlDocument d;
    Preparer(d, html);
    Peindre(d);
    const int64_t misesEnPage = d.NombreMisesEnPage();
    THtmlDocument::InvaliderToutesLesMisesEnPage();
    Peindre(d);
    EXPECT_GT(d.NombreMisesEnPage(), misesEnPage);

    // So do the measures of texts the thread kept: a new font may measure them otherwise.
    struct TCanvasCompteur : TRecordingCanvas
    {
        mutable int Mesures = 0;
        TSize TextExtent(const QString& ATexte) const override
        {
            ++Mesures;
            return TRecordingCanvas::TextExtent(ATexte);
        }
    };
    const auto mesures = [] {
        TCanvasCompteur c;
        THtmlDocument e;
        e.SetHTMLString(QStringLiteral("<p>Conseil de <b>classe</b> du trimestre</p>"));
        THtmlDocument::TypeDrawErrors erreurs;
        e.Draw(c, {0, 0, 300, 400}, {Opt::doCalcSize}, erreurs);
        return c.Mesures;
    };
    EXPECT_GT(mesures(), 0);
    EXPECT_EQ(mesures(), 0);
    THtmlDocument::InvaliderToutesLesMisesEnPage();
    EXPECT_GT(mesures(), 0);
}

// A viewer's page laid out again after a change (a field hovered or checked, a colour, a zoom, a
// width) paints the words the last layout had prepared for the painter again: the picture is the
// one a page made with the change from the start paints, word for word in its new font and colour.
TEST(HtmlCacheDessin, UnePageRemiseEnPageRepeintCommeNeuve)
{
    const QString html = QStringLiteral(
        "<p>Conseil de <b>classe</b> jeudi en salle B104, avec les <i>délégués</i> et le <span id=\"c\">professeur</span> "
        "principal.</p><table border=\"1\"><tr><td>Conseil</td><td style=\"background-color:#FFF0C8\">classe</td></tr></table>"
        "<p><input type=\"checkbox\"> <input type=\"text\" value=\"Conseil\"> <input type=\"button\" value=\"classe\"></p>");
    const auto champ = [](THtmlDocument& d, TypeInputAttribute AGenre) -> THtmlInLine* {
        for (THtmlContent* n : d.FlatChildNodes())
            if (auto* i = dynamic_cast<THtmlInLine*>(n); i && i->InLineType() == TypeHtmlInLine::hiInput && i->InputType() == AGenre)
                return i;
        return nullptr;
    };
    const auto parId = [](THtmlDocument& d, const QString& AId) -> THtmlContent* {
        for (THtmlContent* n : d.FlatChildNodes())
            if (n->Id() == AId) return n;
        return nullptr;
    };
    struct TCas
    {
        const char* Nom;
        std::function<void(THtmlDocument&)> Changer;
        int32_t Largeur = ::Largeur;
    };
    const TCas cas[] = {
        {"champ survolé", [&](THtmlDocument& d) { champ(d, TypeInputAttribute::iaText)->SetOver(true); }},
        {"case cochée", [&](THtmlDocument& d) { champ(d, TypeInputAttribute::iaCheckbox)->SetChecked(true); }},
        {"couleur d'un mot", [&](THtmlDocument& d) { parId(d, QStringLiteral("c"))->SetColorFont(clRed); }},
        {"zoom", [](THtmlDocument& d) { d.SetZoomFactor(1.5f); }},
        {"largeur", [](THtmlDocument&) {}, 230},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        THtmlDocument d;
        Preparer(d, html);
        d.SetDessinComplet(true);
        const TResultat avant = Peindre(d);
        const int64_t misesEnPage = d.NombreMisesEnPage();
        c.Changer(d);
        const TResultat apres = Peindre(d, c.Largeur);
        EXPECT_GT(d.NombreMisesEnPage(), misesEnPage);
        EXPECT_FALSE(apres.Image == avant.Image);

        THtmlDocument reference;
        Preparer(reference, html);
        reference.SetDessinComplet(true);
        reference.PrepareDocument();
        c.Changer(reference);
        const TResultat attendu = Peindre(reference, c.Largeur);
        EXPECT_EQ(apres.Rect, attendu.Rect);
        EXPECT_TRUE(apres.Image == attendu.Image);
        // Back at the first width: the words prepared for the other one paint the first picture again.
        if (c.Largeur == ::Largeur) continue;
        EXPECT_TRUE(Peindre(d).Image == avant.Image);
    }
}

// A viewer sets its font, colours and zoom again at each reload: the same values keep the layout
// and its picture, a refused zoom changes nothing.
TEST(HtmlCacheDessin, LesMemesReglagesGardentLaMiseEnPage)
{
    THtmlDocument d;
    Preparer(d, QStringLiteral("<p>Conseil de <b id=\"b\">classe</b> jeudi</p>"));
    d.PrepareDocument();
    THtmlContent* gras = nullptr;
    for (THtmlContent* n : d.FlatChildNodes())
        if (n->Id() == QStringLiteral("b")) gras = n;
    ASSERT_NE(gras, nullptr);
    d.SetColorFont(clNavy);
    d.SetColorBack(clWhite);
    gras->SetColorFont(clGreen);
    const TResultat avant = Peindre(d);
    const int64_t misesEnPage = d.NombreMisesEnPage();
    const std::pair<const char*, std::function<void()>> memes[] = {
        {"police", [&] { d.SetDefaultFont(QStringLiteral("Arial"), 9, {}); }},
        {"couleur du texte", [&] { d.SetColorFont(clNavy); }},
        {"fond", [&] { d.SetColorBack(clWhite); }},
        {"couleur d'un noeud", [&] { gras->SetColorFont(clGreen); }},
        {"zoom", [&] { d.SetZoomFactor(1.0f); }},
        {"zoom arrondi", [&] { d.SetZoomFactor(1.04f); }},
        {"zoom refusé", [&] { d.SetZoomFactor(20.0f); }},
    };
    for (const auto& [nom, changer] : memes) {
        SCOPED_TRACE(nom);
        changer();
        const TResultat encore = Peindre(d);
        EXPECT_EQ(d.NombreMisesEnPage(), misesEnPage);
        EXPECT_TRUE(encore.Image == avant.Image);
    }
    EXPECT_EQ(d.ZoomFactor(), 1.0f);
    // Another value does lay it out again.
    d.SetDefaultFont(QStringLiteral("Arial"), 10, {});
    Peindre(d);
    EXPECT_GT(d.NombreMisesEnPage(), misesEnPage);
}

// A redraw sets the painter's font and colour once for a run of words of one state: a word
// painted after a frame of that state (whose pen the canvas gave the painter) still takes its
// own colour, as when it was first painted.
TEST(HtmlCacheDessin, UnMotApresUnCadreGardeSaCouleur)
{
    using namespace DetailHtmlCacheDessin;
    const auto vierge = [] {
        QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    };
    QImage premier = vierge();
    TDessin dessin;
    {
        TPainterCanvas c(&premier);
        TCanvasEnregistreur e(c, dessin);
        e.Font.Name = QStringLiteral("Arial");
        e.Font.SetSize(12);
        e.Font.Color = clBlue;
        e.Pen = {clRed, 3, TPenStyle::psSolid};
        e.Brush.Style = TBrushStyle::bsClear;
        e.SetBkMode(TBkMode::TRANSPARENT);
        e.TextOut(5, 5, QStringLiteral("un"));
        e.Rectangle(Rect(40, 5, 80, 25));
        e.TextOut(90, 5, QStringLiteral("deux"));
        e.TextOut(140, 5, QStringLiteral("trois"));
        e.Terminer();
    }
    ASSERT_EQ(dessin.Etats.size(), 1u);
    QImage encore = vierge();
    {
        TPainterCanvas c(&encore);
        dessin.Rejouer(c);
    }
    EXPECT_TRUE(encore == premier);
}

// A viewer lays a new text out whole without painting it, then paints the band it shows: the
// pieces in that band are measured from the static texts their painting takes. The layout and
// the band painted are those of a document that never showed a band (every piece measured by
// the metrics), for every snippet of the gallery pages and a text longer than the band.
TEST(HtmlCacheDessin, UnTexteNeufSeMesureCommeIlSeraPeint)
{
    constexpr int32_t L = 300, H = 160;
    constexpr TRect Page{0, 0, L, 1 << 20};
    const auto montrer = [&](THtmlDocument& d, const QString& AHtml, int32_t AHaut) {
        // Each text comes with words never measured.
        OublierMesuresPolices();
        THtmlDocument::InvaliderToutesLesMisesEnPage();
        Preparer(d, AHtml);
        TResultat r{QImage(L, H, QImage::Format_ARGB32_Premultiplied), {}, {}};
        r.Image.fill(Qt::magenta);
        QPainter p(&r.Image);
        {
            TPainterCanvas rien(p, Page);
            rien.SelectClipRect(TRect{-2, -2, -1, -1});
            r.Rect = d.Draw(rien, Page, {}, r.Erreurs);
        }
        p.translate(0, -AHaut);
        TPainterCanvas bande(p, Page);
        bande.SelectClipRect(TRect{0, AHaut, L, AHaut + H});
        THtmlDocument::TypeDrawErrors erreurs;
        EXPECT_EQ(d.Draw(bande, Page, {}, erreurs), r.Rect);
        EXPECT_EQ(erreurs, r.Erreurs);
        return r;
    };
    QString longue;
    for (int i = 0; i < 40; ++i)
        longue += QStringLiteral("<p>Conseil%1 de classe : il aura lieu <b>jeudi</b> en salle B104 ; les <i>délégués</i> "
                                 "y présenteront le bilan de la classe.</p>").arg(i);
    std::vector<QString> textes{longue};
    for (const auto page : {ExtraitsHtml(), ExtraitsHtmlRoutines(), TablesHtml()})
        for (const char* extrait : page) textes.push_back(QString::fromUtf8(extrait));
    for (const int32_t haut : {0, 700}) {
        THtmlDocument vue;
        vue.SetDessinComplet(true);
        montrer(vue, QStringLiteral("<p>premier</p>"), haut);   // the band it shows from now on
        for (const QString& texte : textes) {
            SCOPED_TRACE(texte.left(80).toStdString() + " from " + std::to_string(haut));
            const TResultat vu = montrer(vue, texte, haut);
            THtmlDocument neuf;
            neuf.SetDessinComplet(true);
            const TResultat attendu = montrer(neuf, texte, haut);
            EXPECT_EQ(vu.Rect, attendu.Rect);
            EXPECT_TRUE(vu.Image == attendu.Image);
        }
        // The band's words were shaped when measured; those far below it were not.
        montrer(vue, longue, haut);
        TMesuresPolice* m = MesuresPolice(TFont{.Name = QStringLiteral("Arial"), .Height = -12});
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->TexteStatique(QStringLiteral("Conseil0 ")) != nullptr, haut == 0);
        EXPECT_EQ(m->TexteStatique(QStringLiteral("Conseil39 ")), nullptr);
    }
}
