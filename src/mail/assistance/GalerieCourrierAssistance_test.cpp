// The gallery page of the support request form, light and dark, written as PNG: the console's form
// (a capture to attach, no base) filled in, and the form with a base to choose and its access time,
// the revocation button of a manager shown.
#include "mail/assistance/CourrierAssistanceEssai_testsupport.h"
#include "mail/assistance/FicheEnvoiCourrierAssistance.h"

#include "CommunProduits/Affichage/dialogues/VWTelephonesEdit.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "testing/PageGalerie.h"
#include <gtest/gtest.h>

using namespace EssaiCourrierAssistance;

namespace {

// Stands in for the manager of accesses: answering true in AvecTokens is what makes the form show
// its revocation button. Remplir leaves the table as it receives it and Appliquer revokes nothing,
// so the page needs no real access.
class TGestionnaireGalerie : public TAvecInterfaces<TObjetInterfacable, IGestionnaireListeTokenVOR>
{
    VW_CLASS(TGestionnaireGalerie, TObjetInterfacable)
public:
    TGestionnaireGalerie() : inherited(true) {}
    void Remplir(TypeTableTokensVOR&) override {}
    void Appliquer(const TypeTableTokensVOR&) override {}
    bool AvecTokens() override { return true; }
};

void PageFormulaire(TCanvas& C)
{
    // The process id is part of the folder name, so two galleries drawn at the same time by
    // different processes do not write into each other's folder.
    const QString dossier = QDir::tempPath() + QStringLiteral("/k13-galerie-") + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dossier + QStringLiteral("/runtime"));
    // The runtime folder has to exist before the variable names it, hence the mkpath just above.
    // The variable keeps this value for the rest of the process.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossier + QStringLiteral("/runtime")));
    DefinirCheminsRegistre(dossier + QStringLiteral("/u.kv"), dossier + QStringLiteral("/m.kv"));
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 3, 7}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    // One attachment serves both mails; it is held here until the page has been drawn.
    const RefPtr<TPieceJointeEssai> capture(NewObject<TPieceJointeEssai>(QStringLiteral("CaptureEcran.png"), true, true));
    TCourrierEssai a(info.Get(), nullptr, nullptr, nullptr, {capture});
    a.Init();
    a.SetNumeroClient(QStringLiteral("4711"));
    a.SetNomExpediteur(QStringLiteral("Mme Durand"));
    a.SetNomEtablissement(QStringLiteral("Lycée Victor Hugo"));
    a.SetAdresseExpediteur(QStringLiteral("durand@lycee-hugo.fr"));
    a.SetObjetDemande(QStringLiteral("Planning bloqué"));
    a.SetTelephone(TypeTelephone::Create(QStringLiteral("33"), QStringLiteral("0102030405")));
    a.Description() = QStringList{QString::fromUtf8("Écran 1 & 2 reste vide depuis ce matin."),
                                  QStringLiteral("Le planning ne s'ouvre plus.")};
    std::unique_ptr<TFicheEnvoiCourrierAssistance> f(CreerFiche<TFicheEnvoiCourrierAssistance>(nullptr));
    // The form is given the address of the mail, which therefore has to be filled before this call
    // and outlive the form. The null manager leaves this first form without accesses to revoke.
    f->InitialiserCourrier(&a, TypeOptionBaseJointe::objSansBaseJointe, nullptr);
    TitreGalerie(C, 10, 8, QStringLiteral("Poser une question : la capture à joindre, sans base"));
    PoserFiche(C, *f, 10, 28, true);

    TCourrierEssai b(info.Get(), nullptr, nullptr, nullptr, {capture});
    b.Init();
    // Nothing follows the @, so the second form is drawn in its malformed-address state.
    b.SetAdresseExpediteur(QStringLiteral("durand@"));
    const RefPtr<TGestionnaireGalerie> gestionnaire(NewObject<TGestionnaireGalerie>());
    std::unique_ptr<TFicheEnvoiCourrierAssistance> g(CreerFiche<TFicheEnvoiCourrierAssistance>(nullptr));
    g->InitialiserCourrier(&b, TypeOptionBaseJointe::objBaseJointeAChoisir, gestionnaire.Get());
    TitreGalerie(C, 650, 8, QStringLiteral("Avec une base à choisir, adresse mal formée, accès révocables"));
    PoserFiche(C, *g, 650, 28, true);
    // Both forms are destroyed while the mails they were given, the registry paths and the
    // temporary folder still exist; the paths are reset and the folder removed only afterwards.
    f.reset();
    g.reset();
    DefinirCheminsRegistre(QString(), QString());
    QDir(dossier).removeRecursively();
}

} // namespace

TEST(GalerieCourrierAssistance, WritesTheSupportRequestForm)
{
    EcrirePageGalerie(QStringLiteral("galerie_demande_assistance"), {1290, 760}, PageFormulaire, 20);
}
