// Peer-check tool for the user-base services: one request block per service, as a proxy of the
// service's declaration encodes a call and an interlocutor frames it, one line each:
// "<interface> <hex of the request block>".
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/MessagesInterlocuteur.h"
#include <iostream>

namespace {

// Records the bytes of service calls without any server. Capturer connects a generic proxy to this
// invoker and makes one call through the service's interface; the proxy encodes the parameters and
// hands them to Invoquer, which frames them into Bloc and throws. The exception ends the call
// before a reply has to be decoded, and Capturer then prints the block in hexadecimal. The list of
// calls in main sets the order of the output lines.
class TInvocateurCapture : public TAvecInterfaces<TObjetInterfacable, IInvocateurService>
{
    VW_CLASS(TInvocateurCapture, TObjetInterfacable)
public:
    TInvocateurCapture() : inherited(true) {}
    uint32_t GetAttributsCible() override { return 0; }
    int32_t GetNumeroAppelCallback() override { return 0; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override { return {}; }
    void Invoquer(QByteArray&, const TGUID& AGuidService, int32_t AIndiceMethode, QByteArray& AParametres, uint32_t, bool) override
    {
        Bloc = MessagesInterlocuteur::EcrireRequete(AGuidService, AIndiceMethode, AParametres, QByteArray());
        // Returning normally would let the proxy go on to decode a reply that does not exist. The
        // type matters too, because Capturer catches Exception and nothing wider.
        throw Exception(QStringLiteral("capturé"));
    }
    // Stays empty when a call fails before reaching Invoquer; the printed line then has a name and
    // no digits.
    QByteArray Bloc;
};

template <typename I>
void Capturer(const char* ANom, const std::function<void(I*)>& AAppel)
{
    // A new proxy and a new invoker are made for each call, so a block never holds traces of the
    // previous one.
    const auto proxy = TProxyGeneriqueServiceInvocable::Pour<I>();
    const RefPtr<TInvocateurCapture> invocateur(NewObject<TInvocateurCapture>());
    proxy->SetInvocateur(invocateur.Get());
    try {
        // The temporary returned by Interroger lives until the end of this statement, which keeps
        // the raw pointer valid for the whole call.
        AAppel(Interroger<I>(proxy).Get());
    } catch (const Exception&) {
        // captured before any answer
    }
    // The invoker is declared after the proxy and is thus destroyed first, so it is detached
    // before the function ends.
    proxy->SetInvocateur(nullptr);
    std::cout << ANom << ' ' << invocateur->Bloc.toHex().toStdString() << '\n';
}

} // namespace

int main()
{
    // Captured by reference in the calls below, which is enough because each lambda runs before
    // its Capturer returns.
    const std::vector<uint32_t> trois{1, 2, 3};
    const std::vector<uint32_t> un{5};
    Capturer<IServiceUtilisateur>("IServiceUtilisateur", [](auto* S) { S->ModifierNom(7, QStringLiteral("Dupré")); });
    // An interface can appear on several lines, so a reader has to match them by position and not
    // by name alone.
    Capturer<IServiceUtilisateur>("IServiceUtilisateur", [&](auto* S) { S->EffacerIdentifiantCASTableau(trois); });
    Capturer<IServiceGroupeUtilisateurs>("IServiceGroupeUtilisateurs",
                                         [](auto* S) { S->ModifierOptionsDeconnexionAutomatique(3, true, 600); });
    Capturer<IServiceGroupeUtilisateurs>("IServiceGroupeUtilisateurs", [&](auto* S) {
        S->SupprimerTableau(un, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
    Capturer<IServiceAffectationUtilisateur>("IServiceAffectationUtilisateur",
                                             [](auto* S) { S->RetirerUtilisateurDuGroupe(1, 2, 3); });
    Capturer<IServiceIdSourceIdentifiant>("IServiceIdSourceIdentifiant", [](auto* S) { S->Supprimer(9); });
    Capturer<IServiceServeurDonnees>("IServiceServeurDonnees", [](auto* S) { S->ModifierPortTcpEcoute(4, 8080); });
    Capturer<IServiceServeurSecondaire>("IServiceServeurSecondaire", [](auto* S) { S->ModifierChiffre(8, true); });
    Capturer<IServiceModeleServeurDonnees>("IServiceModeleServeurDonnees", [](auto* S) { S->Supprimer(11); });
    Capturer<IServiceFamilleBU>("IServiceFamilleBU", [](auto* S) { S->ModifierNom(5, QStringLiteral("Famille")); });
    Capturer<IServiceSousFamilleBU>("IServiceSousFamilleBU", [](auto* S) { S->ModifierNom(6, QStringLiteral("Sous-famille")); });
    Capturer<IServiceRelationFamilleBU>("IServiceRelationFamilleBU", [](auto* S) { S->Supprimer(6); });
    Capturer<IServicePaysBU>("IServicePaysBU", [](auto* S) { S->ModifierCode(2, QStringLiteral("FR")); });
    Capturer<IServiceRegionBU>("IServiceRegionBU", [](auto* S) { S->ModifierNom(3, QStringLiteral("Bretagne")); });
    Capturer<IServiceVilleBU>("IServiceVilleBU", [](auto* S) { S->ModifierNom(4, QStringLiteral("Quimper")); });
    return 0;
}
