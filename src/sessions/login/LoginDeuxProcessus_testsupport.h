#pragma once
// What the two-process test of the login side data shares with its server program: the service
// the console calls, which answers what the server saw of the call (the side-data bytes as they
// arrived, the session its token made current, the thread's languages during the call), and the
// server's side data: a recorder that reads nothing, then the token and the language handlers.
#include "communication/PosteCanalEssai_testsupport.h"
#include "database/base/SessionsUtilisateursEssai_testsupport.h"
#include "serialisation/GestionDonneesAnnexes.h"

#define VW_SERVICE_IServiceLoginEssai(METHODE) \
    METHODE(QByteArray, Observer, (TSortie<TGUID>, AJeton), (TSortie<QString>, ALangues))
VW_SERVICE_INVOCABLE(IServiceLoginEssai, "{744D4899-7406-42F6-9C05-27FFDA55586E}", VW_SERVICE_IServiceLoginEssai)

// Keeps a copy of the side-data bytes of each incoming call, leaving them to the next handlers.
class TEnregistreurAnnexesEssai : public TAvecInterfaces<TObjetSerialisable, IGestionDonneesAnnexes>
{
    VW_OBJET_SERIALISABLE(TEnregistreurAnnexesEssai, TObjetSerialisable)
public:
    TEnregistreurAnnexesEssai() : inherited(true) {}
    void EcrireDonneesAnnexes(IFormatter*, uint32_t) override {}
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;

    static QByteArray Dernieres;
};

// The server's sessions: a token becomes the current session while its call runs.
class TSessionsServeurEssai : public TGestionSessionsUtilisateursEssai
{
    VW_CLASS(TSessionsServeurEssai, TGestionSessionsUtilisateursEssai)
public:
    RefPtr<ISessionUtilisateur> ActiverSession(const TGUID& AIdSession, bool) override;
    TypeContexteSessionCourante GetContexteSessionCourante() override { return {Courante, 0}; }
    void RestaurerContexteSessionCourante(const TypeContexteSessionCourante& AContexte) override { Courante = AContexte.IdSession; }

    TGUID Courante;
};

class TServiceLoginEssai : public TAvecInterfaces<TServiceInvocable, IServiceLoginEssai>
{
    VW_CLASS(TServiceLoginEssai, TServiceInvocable)
public:
    TServiceLoginEssai(IInterlocuteur* AInterlocuteur, TSessionsServeurEssai* ASessions)
        : inherited(AInterlocuteur->GetListeProxies()), FSessions(ASessions) {}
    QByteArray Observer(TSortie<TGUID> AJeton, TSortie<QString> ALangues) override;

protected:
    void DeclarerProxies() override;

private:
    TSessionsServeurEssai* FSessions;
};

// The server's own composite: its members made here, sent as a plain composite, which is what a
// client re-creates.
class TAnnexesServeurEssai : public TGestionDonneesAnnexesComposee
{
    VW_CLASS(TAnnexesServeurEssai, TGestionDonneesAnnexesComposee)
public:
    explicit TAnnexesServeurEssai(IGestionSessionsUtilisateurs* ASessions);
    RefPtr<IMetaInfoClasse> GetMetaInfoClasse() override { return DeclarerClasse<TGestionDonneesAnnexesComposee>(); }
    void EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    TypeGestionsDonneesAnnexes FMembres;
};

// The handlers both ends must know by name.
void DeclarerClassesLoginEssai();
