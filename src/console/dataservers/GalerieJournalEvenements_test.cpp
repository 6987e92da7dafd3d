// The gallery page of the event-journal viewer, light and dark, written as PNG: a server's journal
// with its levels (information, warning, error, none) and categories, a message that is HTML, two
// journals on one page, newest first; beside it the single category "SECURITE", whose column is
// left out.
#include "console/dataservers/FrameJournalDesEvenements.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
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
                            .arg(AIndice == 0 ? QStringLiteral("true") : QStringLiteral("false"));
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
};

void Journal(TCanvas& C, int32_t AX, int32_t AY, int32_t ALargeur, const QString& ATitre, const QStringList& ACategories)
{
    const RefPtr<TSourceGalerie> source(NewObject<TSourceGalerie>());
    auto frame = std::make_unique<TFrameJournalDesEvenements>(nullptr);
    frame->resize(ALargeur, 300);
    frame->Initialiser(source.Get(), ACategories, nullptr, nullptr, nullptr);
    TitreGalerie(C, AX, AY, ATitre);
    PoserFiche(C, *frame, AX, AY + 20, true);
}

void Page(TCanvas& C)
{
    Journal(C, 10, 8, 760, QStringLiteral("Journal d'un serveur : niveaux, catégories, message HTML, deux journaux"),
            {QStringLiteral("HIST"), QStringLiteral("SECURITE"), QStringLiteral("MAIL")});
    Journal(C, 790, 8, 600, QStringLiteral("La seule catégorie « SECURITE » : sans colonne Catégorie"), {QStringLiteral("SECURITE")});
}

} // namespace

TEST(GalerieJournalEvenements, WritesTheViewerWithItsLevelsCategoriesAndPaging)
{
    EcrirePageGalerie(QStringLiteral("galerie_journal_evenements"), {1400, 340}, Page, 20);
}
