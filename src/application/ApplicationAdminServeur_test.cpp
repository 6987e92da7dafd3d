// The console's application object: the deferred-processing queue it registers runs its jobs
// from the main loop, and what is still queued when the loop ends is released unrun.
#include "network/UrlDecomposee.h"
#include "application/ApplicationAdminServeur.h"
#include "application/IdentiteEssai_testsupport.h"
#include "application/TraitementDiffere.h"
#include "core/execution/ServicesApplication.h"
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Notes its runs and its release.
class TTraitementConsoleEssai : public TTraitementDiffere
{
    VW_CLASS(TTraitementConsoleEssai, TTraitementDiffere)
public:
    TTraitementConsoleEssai(QString ANom, QStringList* AJournal, TypeEtatTraitementDiffere AEtat,
                            std::function<void()> ATravail = {})
        : FNom(std::move(ANom)), FJournal(AJournal), FEtat(AEtat), FTravail(std::move(ATravail))
    {
    }
    ~TTraitementConsoleEssai() override { FJournal->append(FNom + " libéré"); }
    bool Executer() override
    {
        FJournal->append(FNom);
        if (FTravail) FTravail();
        return true;
    }
    // Even while the application terminates: what waits stays queued.
    TypeEtatTraitementDiffere GetEtat(bool) override { return FEtat; }

private:
    QString FNom;
    QStringList* FJournal;
    TypeEtatTraitementDiffere FEtat;
    std::function<void()> FTravail;
};

class TConsoleEssai : public TApplicationAdminServeur
{
    VW_CLASS(TConsoleEssai, TApplicationAdminServeur)
public:
    TConsoleEssai(IInformationApplication* AInformation, QStringList* AJournal)
        : inherited(AInformation, nullptr), FJournal(AJournal)
    {
    }

protected:
    void AvantBouclePrincipale() override
    {
        const RefPtr<IGestionTraitementDiffere> file = GetGestionTraitementDiffere();
        auto job = [this](const char* ANom, TypeEtatTraitementDiffere AEtat, std::function<void()> ATravail = {}) {
            return RefPtr<ITraitementDiffere>(NewObject<TTraitementConsoleEssai>(ANom, FJournal, AEtat, std::move(ATravail)));
        };
        // nothing runs inside the event that queues
        file->Ajouter(job("en attente", TypeEtatTraitementDiffere::etdAttendre).Get(), true);
        file->Ajouter(job("premier", TypeEtatTraitementDiffere::etdPret).Get(), true);
        file->Ajouter(job("dernier", TypeEtatTraitementDiffere::etdPret, [] { Terminer(); }).Get(), true);
        FJournal->append(OuvreurUrlDefini() ? "avant la boucle, adresses ouvrables" : "avant la boucle");
    }
    void ApresBouclePrincipale() override
    {
        FJournal->append("après la boucle");
        inherited::ApresBouclePrincipale();
        FJournal->append("services arrêtés");
    }

private:
    QStringList* FJournal;
};

} // namespace

TEST(ApplicationAdminServeur, LaFileDesTraitementsDifferesTourneDansLaBoucleEtSeVideApres)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QStringList journal;
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    {
        std::unique_ptr<TConsoleEssai, FreeObjectDeleter> console(NewObject<TConsoleEssai>(information.Get(), &journal));
        // the data folder of the operations journal
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        QTimer garde;   // a queue that does not run fails the test instead of hanging it
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { TApplicationVelloriaVcl::Terminer(); });
        garde.start(5000);
        console->Execute();
        EXPECT_FALSE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IGestionTraitementDiffere::IID));
        RefPtr<IGestionTraitementDiffere> file;
        EXPECT_FALSE(TryGetGestionTraitementDiffere(file));
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    EXPECT_FALSE(OuvreurUrlDefini());
    // one ready job per step in queue order; the waiting one never runs and goes once the loop
    // has ended, before the services stop
    EXPECT_EQ(journal.join(" | ").toStdString(),
              "avant la boucle, adresses ouvrables | premier | premier libéré | dernier | dernier libéré | après la boucle | "
              "en attente libéré | services arrêtés");
}
