#include "communication/PosteCanalEssai_testsupport.h"
#include "core/TempsUtc.h"
#include "network/PointDAttacheTubesNommes.h"
#include <atomic>
#include <cstdio>
#include <limits>
#include <thread>
#include <unistd.h>

namespace {

// The rights of the test pipes: everyone of this machine but network logons.
const QString SddlEssai = QStringLiteral("D:(D;;GA;;;NU)(A;;GA;;;WD)");

class TConditionFonction : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionFonction, TObjetInterfacable)
public:
    TConditionFonction(std::function<bool()> AFin, int64_t ADelaiMs)
        : inherited(true), FFin(std::move(AFin)), FEcheance(int64_t(TickCourantMs()) + ADelaiMs) {}
    bool EstAtteinte(bool AArret, bool) override
    {
        if (FFin()) return Atteinte = true;
        return AArret || int64_t(TickCourantMs()) > FEcheance;
    }
    bool Atteinte = false;

private:
    std::function<bool()> FFin;
    int64_t FEcheance;
};

} // namespace

int32_t TServiceEssaiCanal::Patienter(int32_t ADureeMs)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ADureeMs));
    return ADureeMs;
}

QString TServiceEssaiCanal::Echouer(const QString& AMessage)
{
    throw EExceptionSerialisable(AMessage);
}

// The server's end of the caller's channel takes the key; the caller sets its own end.
void TServiceEssaiCanal::Authentifier(const QByteArray& ACle)
{
    TypeInfoRoutageInterlocuteur route;
    auto* interlocuteur = dynamic_cast<TInterlocuteur*>(FInterlocuteur);
    if (!interlocuteur || !interlocuteur->TryGetRoute(interlocuteur->GetIdSourceAppelCourant(), route))
        throw EExceptionSerialisable(QStringLiteral("Appelant inconnu."));
    const RefPtr<IIntermediaireCommunication> canal = Interroger<IIntermediaireCommunication>(route.Intermediaire);
    if (!canal) throw EExceptionSerialisable(QStringLiteral("Appelant inconnu."));
    canal->SetCleSession(ACle);
}

void TServiceEssaiCanal::DeclarerProxies()
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceEssaiCanal>();
    for (const char* nom : {"Doubler", "Patienter", "Rien", "Echouer", "Authentifier"})
        d->GetMethodeParNom(QString::fromLatin1(nom))->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
    AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false)).Get());
}

void TAttenteServicesEssai::Attendre(IConditionFinDAttente* ACondition, int64_t APas)
{
    inherited::Attendre(ACondition, APas <= 0 || APas > 50 ? 50 : APas);
}

void TAttenteServicesEssai::DoitAttendre(bool& AAttendre, bool& AReverifier)
{
    if (Action) Action();
    AAttendre = TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
    AReverifier = true;
}

bool AttendreQue(IAttente* AAttente, const std::function<bool()>& AFin, int64_t ADelaiMs)
{
    const RefPtr<TConditionFonction> condition(NewObject<TConditionFonction>(AFin, ADelaiMs));
    AAttente->Attendre(condition.Get(), 50);
    return AFin();
}

void PreparerCanalEssai()
{
    EExceptionSerialisable::DeclarerMetaInfoClasse();
}

TPosteCanalEssai::TPosteCanalEssai(bool AServeur, const QString& ANom, int32_t AAttributs)
    : Attente(NewObject<TAttenteServicesEssai>())
{
    if (AServeur)
        Point = RefPtr<IPointDAttacheCanauxCommunication>(NewObject<TPointDAttacheServeurTubesNommes>(
            ANom, 0x40080003u, 0u, 255u, 65536u, 65536u, 50u, SddlEssai));
    else
        Point = RefPtr<IPointDAttacheCanauxCommunication>(NewObject<TPointDAttacheClientTubeNomme>(ANom, 0xC0000000u, 0u));
    const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
        NewObject<TFabriqueInvocateursInterlocuteurs>(uint32_t(AAttributs), Attente.Get(), nullptr));
    Connecteur = NewObject<TConnecteurServiceCommunication>(Point.Get(), Attente.Get(), fabrique.Get(), GenreProtocole::Courant);
    Interlocuteur = NewObject<TInterlocuteurServiceCommunication>(AAttributs, Connecteur.Get());
    Interlocuteur->GetAbonnes()->Abonner(RefPtr<IAbonneInterlocuteur>(NewObject<TAbonneErreursEssai>(&Erreurs)).Get(), false);
    if (AServeur) Service = NewObject<TServiceEssaiCanal>(Interlocuteur.Get());
}

TPosteCanalEssai::~TPosteCanalEssai()
{
    Service = nullptr;
    // the channels close first: their intermediaries hold the interlocutor
    Interlocuteur->Activer(false);
    Interlocuteur->GetAbonnes()->DesabonnerTout();
    Interlocuteur->SetConnecte(false);
    Interlocuteur = nullptr;
    Connecteur = nullptr;
}

RefPtr<IInterlocuteur> TPosteCanalEssai::ImageServeur()
{
    return TrouverInterlocuteurConnecteAvecAttributs(Interlocuteur.Get(), AttributsServeurEssai);
}

RefPtr<IServiceEssaiCanal> TPosteCanalEssai::ServiceDistant(int64_t ADelaiMs)
{
    if (!AttendreQue(Attente.Get(), [this] { return bool(ImageServeur()); }, ADelaiMs)) return {};
    const RefPtr<IInterlocuteur> image = ImageServeur();
    image->RecupererProxiesDistants(nullptr);
    return image->GetListeProxies()->GetService<IServiceEssaiCanal>();
}

int ServirJusquALaFinDeLEntree(TPosteCanalEssai& APoste)
{
    try {
        APoste.Interlocuteur->Activer(true);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    std::printf("pret\n");
    std::fflush(stdout);
    std::atomic<bool> fin{false};
    RefPtr<TAttenteServicesEssai> attente = APoste.Attente;
    std::thread entree([&] {
        char c;
        while (read(0, &c, 1) > 0) {}
        fin = true;
        attente->Reveiller(nullptr);
    });
    AttendreQue(attente.Get(), [&] { return fin.load(); }, std::numeric_limits<int32_t>::max());
    entree.join();
    return fin ? 0 : 1;
}
