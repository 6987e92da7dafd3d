// The gallery page of the event-journal viewer, light and dark, written as PNG: a server's journal
// with its levels (information, warning, error, none) and categories, a message that is HTML with
// its hint shown, two journals on one page, newest first; beside it the single category "SECURITE",
// whose column is left out; below, the second page, the older journal of the nightly backups.
#include "console/dataservers/FrameJournalDesEvenements.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class TSourceGalerie : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements>
{
    VW_CLASS(TSourceGalerie, TObjetInterfacable)
public:
    TSourceGalerie() : inherited(true) {}
    TDocumentDOM GetJournal(const QStringList& ACategories, int32_t AIndice) override
    {
        if (AIndice == 2 && !(ACategories == QStringList{QStringLiteral("SECURITE")})) return Sauvegardes();
        if (AIndice < 0 || AIndice > 1) return {};
        const bool securite = ACategories == QStringList{QStringLiteral("SECURITE")};
        struct TEvenement
        {
            const char* Categorie;
            int Statut;
            const char* Message;
        };
        const TEvenement evenements[] = {
            {"HIST", 0, "Démarrage du serveur MERIDAL"},
            {"HIST", 1, "La sauvegarde de 22:00 a été différée : la base était en cours de modification"},
            {"SECURITE", 2, "Trois échecs d'identification depuis 192.168.10.24 : adresse suspendue"},
            {"MAIL", 0, "&lt;!DOCTYPE HTML&gt;&lt;p&gt;12 courriers envoyés aux &lt;b&gt;parents&lt;/b&gt;&lt;/p&gt;"},
            {"HIST", 3, "Publication de l'emploi du temps terminée"},
            {"SECURITE", 0, "Connexion de Marie.Dupont depuis la console d'administration"},
            {"HIST", 2, "Base introuvable : /srv/planning/lycee-hugo.bdd"},
        };
        QString texte = QStringLiteral("<ROOT><JOURNALPRECEDENT>false</JOURNALPRECEDENT><JOURNALSUIVANT>%1</JOURNALSUIVANT><EVENTS>")
                            .arg(AIndice == 0 || !securite ? QStringLiteral("true") : QStringLiteral("false"));
        // the journal after the first is the older one
        int minute = AIndice == 0 ? 300 : 0;
        for (const TEvenement& e : evenements) {
            if (securite && QLatin1String(e.Categorie) != QLatin1String("SECURITE")) continue;
            texte += QStringLiteral("<EVENT><CATEGORIE>%1</CATEGORIE><STATUT>%2</STATUT><MESSAGE>%3</MESSAGE>"
                                    "<DATE>2026-12-31T%4:%5:00.000+01:00</DATE></EVENT>")
                         .arg(QLatin1String(e.Categorie))
                         .arg(e.Statut)
                         .arg(QString::fromUtf8(e.Message))
                         .arg(8 + minute / 60, 2, 10, QLatin1Char('0'))
                         .arg(minute % 60, 2, 10, QLatin1Char('0'));
            minute += 17;
        }
        return LireDocumentJournal(texte + QStringLiteral("</EVENTS></ROOT>"));
    }
    TDocumentDOM GetExtractionJournal() override { return {}; }

private:
    // The journal of the night before: enough backups that it makes a page of its own.
    static TDocumentDOM Sauvegardes()
    {
        QString texte = QStringLiteral("<ROOT><JOURNALPRECEDENT>true</JOURNALPRECEDENT><JOURNALSUIVANT>false</JOURNALSUIVANT><EVENTS>");
        for (int i = 0; i < 600; ++i)
            texte += QStringLiteral("<EVENT><CATEGORIE>HIST</CATEGORIE><STATUT>%1</STATUT><MESSAGE>Sauvegarde n° %2 de la base lycee-hugo.bdd"
                                    "</MESSAGE><DATE>2026-12-30T%3:%4:00.000+01:00</DATE></EVENT>")
                         .arg(i % 97 == 0 ? 1 : 0)
                         .arg(i + 1)
                         .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                         .arg(i % 60, 2, 10, QLatin1Char('0'));
        return LireDocumentJournal(texte + QStringLiteral("</EVENTS></ROOT>"));
    }
};

// The viewer on the source's page APage (from 0); AAvecBulle draws the hint of the HTML message
// over its row, as the pointer on it shows it.
void Journal(TCanvas& C, int32_t AX, int32_t AY, int32_t ALargeur, const QString& ATitre, const QStringList& ACategories,
             int32_t APage = 0, bool AAvecBulle = false)
{
    const RefPtr<TSourceGalerie> source(NewObject<TSourceGalerie>());
    auto frame = std::make_unique<TFrameJournalDesEvenements>(nullptr);
    frame->resize(ALargeur, 300);
    frame->Initialiser(source.Get(), ACategories, nullptr, nullptr, nullptr);
    for (int32_t p = 0; p < APage; ++p) frame->BtnSuivantClick();
    TitreGalerie(C, AX, AY, ATitre);
    PoserFiche(C, *frame, AX, AY + 20, true);
    if (!AAvecBulle) return;
    int32_t rang = 0;
    while (rang < frame->PageCourante().Nombre() &&
           !frame->TexteCellule(rang, TypeColonneListeEvenements::colMessage).contains(QLatin1String("DOCTYPE")))
        ++rang;
    const QString hint = frame->ListeEvenementsSurAccederHint(rang, TypeColonneListeEvenements::colMessage);
    TVWHintCommun bulle;
    const TRect r = bulle.CalcHintRect(TVWHintCommun::LargeurMaxDefaut, hint);
    ASSERT_FALSE(hint.isEmpty());
    ASSERT_GT(r.Width(), 0);
    bulle.resize(r.Width(), r.Height());
    QImage image(r.Width(), r.Height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    bulle.render(&image);
    // under the pointer, a little below the row (title row first)
    const TRect cellule = frame->ListeEvenements->Liste()->CellRect(0, rang + 1);
    const QPoint ligne = frame->ListeEvenements->Liste()->mapTo(frame.get(), QPoint(0, cellule.Bottom));
    C.Draw(AX + 260, AY + 20 + ligne.y() + 14, TGraphic(image));
}

void Page(TCanvas& C)
{
    Journal(C, 10, 8, 760, QStringLiteral("Journal d'un serveur : niveaux, catégories, message HTML et sa bulle, deux journaux"),
            {QStringLiteral("HIST"), QStringLiteral("SECURITE"), QStringLiteral("MAIL")}, 0, true);
    Journal(C, 790, 8, 600, QStringLiteral("La seule catégorie « SECURITE » : sans colonne Catégorie"), {QStringLiteral("SECURITE")});
    Journal(C, 10, 348, 760, QStringLiteral("Page 2 : le journal de la veille, « Précédents » possible, dernière page"),
            {QStringLiteral("HIST"), QStringLiteral("SECURITE"), QStringLiteral("MAIL")}, 1);
}

} // namespace

TEST(GalerieJournalEvenements, WritesTheViewerWithItsLevelsCategoriesAndPaging)
{
    EcrirePageGalerie(QStringLiteral("galerie_journal_evenements"), {1400, 680}, Page, 20);
}
