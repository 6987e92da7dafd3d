#pragma once
// The transactional persisted base: every change of its tables and parameter groups becomes a
// modification command, kept by the running transaction until the outermost one commits, then
// handed to the base's controller (which appends it to the file and sends it to the client
// copies); a rollback drops them. Its tables journal their changes and publish their hooks.
#include "database/base/CommandesArticles.h"
#include "database/base/NetParametresBase.h"
#include "database/base/TransactionBaseMemoire.h"

// Receives the commands of the base it controls.
struct IControleurCommandesNetBase : virtual IInterface
{
    VW_INTERFACE(IControleurCommandesNetBase, "{6D24B8F1-3A57-4E90-B1C6-0F83E9A2D475}")
    virtual void RecevoirCommandes(const QList<TypeCommandeSerialisee>& ACommandes) = 0;
};

// Receives them too while the base is locked, with the source of the call being executed.
struct IReceveurCommandesNetBase : virtual IInterface
{
    VW_INTERFACE(IReceveurCommandesNetBase, "{B8F0E263-91C4-4D7A-A5E8-27D4C6F1093B}")
    virtual void RecevoirCommandes(const QList<TypeCommandeSerialisee>& ACommandes, const TGUID& AIdSource) = 0;
};

struct INetBaseTrans : virtual IBaseTrans
{
    VW_INTERFACE(INetBaseTrans, "{4BED4A90-2294-434F-B03A-3D1026A57E8B}")
    virtual void IncrementerUtilisation() = 0;
    virtual void DecrementerUtilisation() = 0;
    virtual void EcrireCommandesSerialisees(const QList<TypeCommandeSerialisee>& ACommandes, bool AForce) = 0;
    virtual void EcrireBaseDansFichier() = 0;
    virtual void NotifierFinTransaction() = 0;
    // The journal's commands handed out completed (their records enciphered); raises when one
    // cannot be. AFinExterne: the outermost transaction ends, a failure is then forgotten.
    virtual void TerminerChiffrementsJournal(bool) {}
    // The outermost transaction is rolled back: every command waiting for its records is
    // dropped, so are they (clear bytes wiped, nothing enciphered), a failure with them.
    virtual void AbandonnerChiffrementsJournal() {}
};

struct ITransactionNetBase : virtual ITransactionBase
{
    VW_INTERFACE(ITransactionNetBase, "{4EFC033F-B288-4A2A-9452-AB8150493605}")
    virtual void AjouterCommandes(const QList<TypeCommandeSerialisee>& ACommandes) = 0;
    virtual void AjouterCommande(TypeCommandeSerialisee ACommande) = 0;
    virtual void DemanderNotificationFin() = 0;
};

class TNetBaseTrans : public TAvecInterfaces<TNetBase, IBaseTrans, INetBaseTrans, IGestionNetModifParametreBase>
{
    VW_CLASS(TNetBaseTrans, TNetBase)
public:
    TNetBaseTrans(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions, IPersonnalisationNetBase* APersonnalisation,
                  IInformationApplication* AInformationApplication);
    ~TNetBaseTrans() override;
    // The base of record tables gets this base for its transactions (not a copy's).
    void AfterConstruction() override;
    // What holds this base as an interface lets it go first: controller, transaction, the base
    // of record tables and its groups.
    bool BeforeDestruction() override;

    using TNetBase::SetControleur;
    // The controller (IControleurCommandesNetBase) and the second receiver (IReceveurCommandesNetBase).
    virtual void SetControleur(IInterface* AControleur, IInterface* ASecondReceveur);
    void SetControleurBase(IInterface* AControleur) override;
    void SetBaseXi(TBaseXi* ABaseXi) override;
    bool EstGenreActif() override;
    bool EstEnTransaction() override { return bool(FTransactionCourante); }
    // Rolls back every transaction still running first.
    void Sortir() override;
    virtual RefPtr<ITransactionBase> CreerTransaction(bool ALectureSeule);
    // A copy of a server's base works on its server's data: no read-write transaction.
    virtual bool EstBaseXiDistante() { return FBaseXiDistante; }
    void SetBaseXiDistante(bool AValeur) { FBaseXiDistante = AValeur; }

    // IBaseTrans
    RefPtr<ITransactionBase> DebuterTransaction(bool ALectureSeule) override;
    RefPtr<ITransactionBase> GetTransactionCourante() override { return FTransactionCourante; }
    void SetTransactionCourante(ITransactionBase* ATransaction) override;
    bool EstEnLectureSeule() override { return EstGenreActif(); }
    TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() override { return GestionnaireEvenements(); }

    // INetBaseTrans
    void IncrementerUtilisation() override;
    void DecrementerUtilisation() override;
    void EcrireCommandesSerialisees(const QList<TypeCommandeSerialisee>& ACommandes, bool AForce) override;
    void EcrireBaseDansFichier() override;
    void NotifierFinTransaction() override;
    void TerminerChiffrementsJournal(bool AFinExterne) override;
    void AbandonnerChiffrementsJournal() override;

    // IGestionNetModifParametreBase
    void EnregistrerModificationParametre(const QString& ANomParametres, int32_t ANumero,
                                          const QList<RefPtr<ICustomParametre>>& AParametres, bool AForce) override;

    bool DoitJournaliser();
    void JournaliserCommande(TCommandeModification* ACommande, bool AForce);
    int32_t CompteurUtilisation() const { return FCompteurUtilisation; }

protected:
    TNetBase* CreerInstance(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions,
                            IPersonnalisationNetBase* APersonnalisation, IInformationApplication* AInformation) override;

private:
    RefPtr<IControleurCommandesNetBase> FControleur;
    RefPtr<IReceveurCommandesNetBase> FSecondReceveur;
    RefPtr<ITransactionNetBase> FTransactionCourante;
    int32_t FCompteurUtilisation = 0;
    bool FBaseXiDistante = false;
};

class TNetTransaction : public TAvecInterfaces<TTransactionBaseMemoire, ITransactionNetBase>
{
    VW_CLASS(TNetTransaction, TTransactionBaseMemoire)
public:
    TNetTransaction(TNetBaseTrans* ABase, TBaseXi* ABaseXi, bool ALectureSeule);
    ~TNetTransaction() override;

    void AjouterCommandes(const QList<TypeCommandeSerialisee>& ACommandes) override { FCommandes += ACommandes; }
    void AjouterCommande(TypeCommandeSerialisee ACommande) override { FCommandes.append(std::move(ACommande)); }
    void DemanderNotificationFin() override { FNotificationFin = true; }
    const QList<TypeCommandeSerialisee>& Commandes() const { return FCommandes; }

protected:
    void DoRollback() override;
    void DoCommit() override;
    void Terminer() override;

private:
    RefPtr<INetBaseTrans> FBase;
    QList<TypeCommandeSerialisee> FCommandes;
    bool FNotificationFin = false;
    bool FLectureSeule;
};

// The persisted table of a transactional base.
class TNetXiTrans : public TNetXi
{
    VW_CLASS(TNetXiTrans, TNetXi)
public:
    using TNetXi::TNetXi;

    // Refused while the base runs a transaction: the outermost one replays the kept commands
    // when it ends.
    RefPtr<IResultat> ExecuterCommande(TCommandeModification* ACommande) override;
    void AvantCreation(void* AArticle, uint32_t AIdent) override;
    void ApresCreation(uint32_t ANumero) override;
    void AvantModification(uint32_t ANumero, const void* AArticle) override;
    void ApresModification(uint32_t ANumero) override;
    void AvantSuppression(std::span<const uint32_t> ANumeros) override;
    void ApresSuppression(std::span<const uint32_t> ANumeros) override;
    void JournaliserCreation(uint32_t ANumero) override;
    void JournaliserModification(uint32_t ANumero) override;
    void JournaliserSuppression(TCommandeSuppressionArticles* ACommande) override;

private:
    // asked several times per change: the base's class is checked rather than cast dynamically
    TNetBaseTrans* BaseTrans() const
    {
        TObject* b = NetBase();
        return b && b->InheritsFrom(TNetBaseTrans::StaticClass()) ? static_cast<TNetBaseTrans*>(b) : nullptr;
    }
    bool Journalise();
    void JournaliserArticle(uint8_t AGenre, uint32_t ANumero);
    void Publier(uint8_t AGenre, std::span<const uint32_t> ANumeros, std::span<const void* const> AArticles);

    // Every creation or change journalled goes through one command of the table, made once.
    std::unique_ptr<TCommandeModificationArticleElementaire, FreeObjectDeleter> FCommandeJournal;
    bool FCommandeJournalOccupee = false;
};

// The start-up declaration of the command classes (and the persisted tables' classes).
void DeclarerClassesNetBaseTrans();
