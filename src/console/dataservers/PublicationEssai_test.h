/*
 * A setter call on the fake service runs through one private template that logs it, then throws
 * the refusal if one is set, or else reads the server's record, changes one field and writes it
 * back. The fixture puts its message stack in the singleton extension dictionary and gives the
 * base its interlocutor, and its destructor takes both back out. Tests then compare the log, the
 * recorded boxes and the record read from the base.
 */
#pragma once
// What the publication settings' tests share: a user base with one data server, the controller's
// data-server service as a fake that applies each change to the base (or refuses it with its
// reason) and records the calls, and a message service that records the boxes and answers the
// questions as told.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include "sessions/sessions/SessionUtilisateur.h"

#include <QStringList>
#include <memory>

namespace EssaiPublication {

// Keeps a plain pointer to the base and does not own it, so the base has to outlive the service.
class TServiceServeurDonneesPublication : public IServiceServeurDonneesBouchonne
{
    VW_CLASS(TServiceServeurDonneesPublication, IServiceServeurDonneesBouchonne)
public:
    TServiceServeurDonneesPublication(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal,
                                      TBaseXiUTI* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    // The lambda captures A by reference, which holds because Modifier runs it before returning.
    void ModifierNomPublie(uint32_t N, const QString& A) override
    {
        // A log entry is the method's name, a blank and the value; the server number N is not part
        // of it.
        Modifier(QStringLiteral("ModifierNomPublie ") + A, N, [&](TypeServeurDonnees& s) { s.NomPublie = A; });
    }
    void ModifierAdresseIpEcoute(uint32_t N, const QString& A) override
    {
        Modifier(QStringLiteral("ModifierAdresseIpEcoute ") + A, N,
                 [&](TypeServeurDonnees& s) { s.ParametresPublication.AdresseIPEcoute = A; });
    }
    void ModifierPortTcpEcoute(uint32_t N, uint16_t A) override
    {
        // Port 8080 is logged as "ModifierPortTcpEcoute 8080".
        Modifier(QStringLiteral("ModifierPortTcpEcoute %1").arg(A), N,
                 [&](TypeServeurDonnees& s) { s.ParametresPublication.PortTcpEcoute = A; });
    }
    void ModifierAdressesIpLocales(uint32_t N, const QList<QString>& A) override
    {
        // The list is logged joined by commas, so "a" and "b" give "ModifierAdressesIpLocales
        // a,b"; an empty list leaves just the name and its trailing blank.
        Modifier(QStringLiteral("ModifierAdressesIpLocales ") + QStringList(A).join(u','), N,
                 [&](TypeServeurDonnees& s) { s.ParametresPublication.AdressesIPLocale = A; });
    }
    void ModifierNomMachineLocale(uint32_t N, const QString& A) override
    {
        Modifier(QStringLiteral("ModifierNomMachineLocale ") + A, N,
                 [&](TypeServeurDonnees& s) { s.ParametresPublication.NomMachineLocal = A; });
    }
    void ModifierAdressePublique(uint32_t N, const QString& A) override
    {
        Modifier(QStringLiteral("ModifierAdressePublique ") + A, N,
                 [&](TypeServeurDonnees& s) { s.ParametresPublication.AdressePublique = A; });
    }
    void ModifierPortTcpPublic(uint32_t N, uint16_t A) override
    {
        Modifier(QStringLiteral("ModifierPortTcpPublic %1").arg(A), N,
                 [&](TypeServeurDonnees& s) { s.ParametresPublication.PortTcpPublic = A; });
    }

    // The reason of every refusal while set.
    QString Refus;

private:
    template <typename F>
    void Modifier(const QString& AAppel, uint32_t ANumero, F&& AChangement)
    {
        // Logged before the refusal is tested, so a refused call still appears in the journal.
        Journal->Appels << AAppel;
        // Thrown before the record is read, so a refusal leaves the base as it was.
        if (!Refus.isEmpty()) throw Exception(Refus);
        // The change is made on a local record that is written back whole, so the fields the
        // lambda does not touch keep the values just read.
        TypeServeurDonnees s = FBase->XiServeurDonnees()->GetArticle(ANumero);
        AChangement(s);
        FBase->XiServeurDonnees()->ModifierAvecControle(ANumero, s);
    }
    TBaseXiUTI* FBase;
};

// Shows nothing: both display methods return Reponse at once. They append to the two lists
// together, so the same index in Messages and Titres is the same box.
class TMessagesPublication : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesPublication, TObjetInterfacable)
public:
    TMessagesPublication() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*, bool,
                            bool, uint8_t, uint8_t) override
    {
        Messages << AMessage;
        Titres << ATitre;
        return Reponse;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t, uint8_t, TMsgDlgButtons, bool,
                                     uint8_t, uint8_t) override
    {
        Messages << AMessage;
        Titres << ATitre;
        return Reponse;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
    QStringList Titres;
    // A question the test did not prepare for is answered no; set mrYes first to follow the
    // accepted path.
    int32_t Reponse = mrNo;
};

// The base, its services and the recorder for one test.
struct TPublicationEssai
{
    // Declared first and so destroyed last: Service, Gestion and Qui are built on this base, and
    // Service also points to Journal, declared before it.
    TBaseUTIEssai B;
    RefPtr<TInterlocuteur> Interlocuteur{NewObject<TInterlocuteur>(1)};
    TJournalServicesFactices Journal;
    RefPtr<TServiceServeurDonneesPublication> Service;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion;
    RefPtr<TMessagesPublication> Messages{NewObject<TMessagesPublication>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Messages.Get())};
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> Qui;
    uint32_t Serveur = 0;

    TPublicationEssai()
    {
        // Needs Interlocuteur and Journal, which their member initialisers have already built.
        Service = NewObject<TServiceServeurDonneesPublication>(Interlocuteur->GetListeProxies(), &Journal, B.Base.get());
        TSetupBaseXi::SetInterlocuteur(B.Base.get(), Interlocuteur.Get(), nullptr);
        Gestion = NewObject<TGestionBaseUtilisateursEssai>(B.Base.get());
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        Serveur = B.ServeurDonnees(QStringLiteral("SRV-PLANNING"), QStringLiteral("Lycée Victor Hugo"));
        const uint32_t admin = B.Utilisateur(QStringLiteral("admin"), {TypeFonctionUtilisateur::FU_SuperAdministrateur});
        // Utilisateur returns a record number while TQuiUTI is given an ident, hence the
        // conversion through the user index.
        Qui.reset(NewObject<TQuiUTI>(Gestion.Get(), int32_t(B->XiUtilisateur()->IdentDeNumero(admin))));
    }
    ~TPublicationEssai()
    {
        // The dictionary outlives the fixture, so the entry is removed here, or the next test
        // would still find this one's stack.
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
        TSetupBaseXi::SetInterlocuteur(B.Base.get(), nullptr, nullptr);
        Interlocuteur->GetListeProxies()->Vider();
    }
    TypeServeurDonnees Lire() const { return B->XiServeurDonnees()->GetArticle(Serveur); }
    // Writes straight to the base, past the fake service: nothing is logged and Refus has no
    // effect, so a test can prepare its settings without disturbing the journal.
    void Ecrire(const std::function<void(TypeParametresPublication&)>& AChangement)
    {
        TypeServeurDonnees s = Lire();
        AChangement(s.ParametresPublication);
        B->XiServeurDonnees()->ModifierAvecControle(Serveur, s);
    }
};

} // namespace EssaiPublication
