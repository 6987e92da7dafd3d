#pragma once
// What the two-process test of the transactional base shares with its test server: the service
// through which the console reads the server's base and has it commit transactions, and the
// server's side, whose controller appends each committed flow to the base file and sends it to
// the connected consoles as a notification of the channel.
#include "communication/InvocateursInterlocuteur.h"
#include "core/execution/EnvoisRetenus.h"
#include "database/base/NetBaseTransEssai_testsupport.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"

#define VW_SERVICE_IServiceBaseTransEssai(METHODE)                   \
    METHODE(QByteArray, Base)                                        \
    METHODE(int32_t, Valider, (int32_t, ALot))                       \
    METHODE(QString, Contenu)
VW_SERVICE_INVOCABLE(IServiceBaseTransEssai, "{C2E85B14-7D3A-4F61-9B0E-5A8D21F7C463}", VW_SERVICE_IServiceBaseTransEssai)

// those of the test server, whose sample service the console uses too
inline constexpr int32_t AttributsBaseTransEssai = 128;

// One transaction of ALot changes: a group created then renamed, users created in committed
// nested transactions, and a group created in a nested transaction rolled back.
inline void TransactionEssai(TBaseTransInstanciee& ABase, int32_t ALot, int32_t ANumero)
{
    TBaseXiEssai* t = ABase.Tables();
    const RefPtr<ITransactionBase> externe = ABase.Base()->DebuterTransaction(false);
    const uint32_t g = t->Groupe(QStringLiteral("groupe %1").arg(ANumero));
    for (int32_t i = 1; i < ALot; ++i) {
        if (i % 2 == 1) {
            const RefPtr<ITransactionBase> interne = externe->DebuterSousTransaction();
            t->Utilisateur(QStringLiteral("u%1_%2").arg(ANumero).arg(i), t->Groupes->IdentDeNumero(g));
            interne->Commit();
        } else {
            TypeGroupeEssai a;
            t->Groupes->TryGetArticle(g, a);
            a.Nom = QStringLiteral("groupe %1 v%2").arg(ANumero).arg(i);
            t->Groupes->ModifierAvecControle(g, a);
        }
    }
    const RefPtr<ITransactionBase> annulee = externe->DebuterSousTransaction();
    t->Groupe(QStringLiteral("jamais %1").arg(ANumero));
    annulee->Rollback();
    externe->Commit();
}

// The whole base as a stream (what a console reads first).
inline QByteArray FluxBaseEssai(TNetBase* ABase)
{
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
        NewObject<TBinaryFormatter>(QStringConverter::Utf8, NewObject<TBytesStream>(), true));
    ABase->EcrireFichierDans(f.get(), false);
    return static_cast<TBytesStream*>(f->GetFlux())->Bytes();
}

// Has AInterlocuteur send command flows to every console connected to it, as the notification
// of the channel: the notification's proxy, a subscriber of this side's invoker sending to the
// images, travels before any login, under the connection's cipher. Gives the sender of a flow;
// the caller empties the invokers' proxies of AInterlocuteur when it stops sending.
inline std::function<void(const QByteArray&)> EnvoiCommandesAuxConsoles(IInterlocuteur* AInterlocuteur)
{
    TGestionnaireInvocateursMultiplesCS* cs = AInterlocuteur->GetGestionnaireInvocateursMultiplesCS();
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<INotifieurCSCommandesModifications>();
    d->GetMethodeParNom(QStringLiteral("SurNotificationCommandes"))->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
    const RefPtr<TProxyGeneriqueServiceInvocable> proxy(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false));
    proxy->SetInvocateur(TFabriqueInvocateursInterlocuteurs::CreerInvocateurNotification(AInterlocuteur, 0xFFFFFFFF).Get());
    cs->AjouterProxy(proxy.Get(), TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
    return [AInterlocuteur, cs](const QByteArray& AFlux) {
        cs->GetInvocateur<INotifieurCSCommandesModifications>()->Invoquer()->SurNotificationCommandes(
            AFlux, AInterlocuteur->GetIdentifiant());
    };
}

// The same sender made ready in two steps, for the controller's PreparerEnvoi: the flow is
// enciphered for every console and held, then sent by what it gives.
inline std::function<std::function<void()>(const QByteArray&)> PreparationEnvoiCommandesAuxConsoles(IInterlocuteur* AInterlocuteur)
{
    return [envoi = EnvoiCommandesAuxConsoles(AInterlocuteur)](const QByteArray& AFlux) -> std::function<void()> {
        const auto retenus = std::make_shared<TEnvoisRetenus>();
        {
            const TEnvoisRetenus::TRetenue retenue(*retenus);
            envoi(AFlux);
        }
        return [retenus] { retenus->Envoyer(); };
    };
}

// The server's side: its transactional base in a file, held read-write; each committed flow is
// appended to the file and raised as a notification that the server's interlocutor sends to
// every console connected to it.
class TServeurBaseTransEssai : public TAvecInterfaces<TServiceInvocable, IServiceBaseTransEssai>
{
    VW_CLASS(TServeurBaseTransEssai, TServiceInvocable)
public:
    TServeurBaseTransEssai(IInterlocuteur* AInterlocuteur, const QString& AChemin)
        : inherited(AInterlocuteur->GetListeProxies()), FInterlocuteur(AInterlocuteur)
    {
        FInstanciateur = NewObject<TInstanciateurTransEssai>();
        FInstanciateur->AvecArticlesInitiaux = false;
        FBase = std::make_unique<TBaseTransInstanciee>(FInstanciateur.Get());
        FBase->Base()->CreerEtOuvrir(AChemin, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
        FControleur = NewObject<TControleurFichierEssai>(FBase->Base());
        FControleur->Envoi = EnvoiCommandesAuxConsoles(AInterlocuteur);
        FBase->Base()->SetControleur(FControleur.Get(), nullptr);
        FBase->Base()->SetVerrouillee(true);
    }
    ~TServeurBaseTransEssai() override
    {
        FBase->Base()->SetControleur(nullptr, nullptr);
        FInterlocuteur->GetGestionnaireInvocateursMultiplesCS()->ViderListeProxies();
        FBase.reset();
    }

    QByteArray Base() override { return FluxBaseEssai(FBase->Base()); }
    int32_t Valider(int32_t ALot) override
    {
        TransactionEssai(*FBase, ALot, ++FValidees);
        return FValidees;
    }
    QString Contenu() override { return ContenuEssai(FBase->Tables()).join(u'|'); }

protected:
    void DeclarerProxies() override
    {
        // travels before any login, under the connection's cipher
        const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceBaseTransEssai>();
        for (const char* nom : {"Base", "Valider", "Contenu"})
            d->GetMethodeParNom(QString::fromLatin1(nom))->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false)).Get());
    }

private:
    IInterlocuteur* FInterlocuteur;
    RefPtr<TInstanciateurTransEssai> FInstanciateur;
    std::unique_ptr<TBaseTransInstanciee> FBase;
    RefPtr<TControleurFichierEssai> FControleur;
    int32_t FValidees = 0;
};
