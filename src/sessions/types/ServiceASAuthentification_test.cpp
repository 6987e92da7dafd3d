/*
 * Calls an authentication service through its generic proxy and a loopback invoker, with a test
 * implementation registered on the same service list as the other end. The server's canned answers
 * are recognisable, so the test can tell that results, out parameters and in-out parameters come
 * back across the call. It then changes the ordinal the server answers with, to show where the
 * accepted range of two enumerations ends.
 */
#include "serialisation/invocation/LoopbackInvoker.h"
#include "sessions/types/TypesLogin.h"
#include <gtest/gtest.h>

namespace {

// A server's side of the authentication service whose answers the test chooses, even wrong ones.
class TServeurAuthentificationEssai : public TAvecInterfaces<TServiceInvocable, IServiceASAuthentification>
{
    VW_CLASS(TServeurAuthentificationEssai, TServiceInvocable)
public:
    using inherited::inherited;

    QByteArray AuthentificationNecessaire(bool, TSortie<QByteArray> ADonneesOpaques) override
    {
        ADonneesOpaques = "etat";
        return "defi";
    }
    QByteArray InitialiserLogin() override { return {}; }
    TypeReponseIdentificationUtilisateur IdentifierUtilisateur(QByteArray& ADonneesOpaquesLogin,
                                                               const QByteArray& AReponse) override
    {
        // Appends instead of assigning, so the result depends on what the caller sent: "etat"
        // comes back as "etat+reponse" only if the parameter travels both ways.
        ADonneesOpaquesLogin += AReponse;
        return {TypeOptionsComparaison{TypeOptionComparaison::coIgnoreCase}, {}, QStringLiteral("alea")};
    }
    QByteArray AuthentifierUtilisateur(QByteArray&, const QByteArray&) override { return {}; }
    bool SeLoguer(const QByteArray&, TSortie<TypeJetonLogin>, TSortie<QString> AMessageRefus) override
    {
        AMessageRefus = QStringLiteral("refusé");
        return false;
    }
    TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() override
    {
        // The cast is unchecked, so the server can answer with a value outside the enumeration,
        // and the refusal has to come from the calling path.
        return static_cast<TypeModeDeverrouillageSpecialHebergement>(Ordinal);
    }
    TypeEtatBaseUtilisateurPrete BaseUtilisateursPrete() override { return static_cast<TypeEtatBaseUtilisateurPrete>(Ordinal); }

    // Both enumeration answers read this field, and the test sets it directly on the object, not
    // through the service.
    uint8_t Ordinal = 0;

protected:
    void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceASAuthentification>().Get()); }
};

} // namespace

TEST(ServiceASAuthentification, EnumerationsFromTheServerAreRangeChecked)
{
    TListeProxiesServicesInvocables liste;
    // The server and the invoker are built on the same list, which is their only link here.
    RefPtr<TServeurAuthentificationEssai> serveur(NewObject<TServeurAuthentificationEssai>(&liste));
    RefPtr<LoopbackInvoker> invocateur(NewObject<LoopbackInvoker>(&liste));
    RefPtr<TProxyGeneriqueServiceInvocable> proxy = TProxyGeneriqueServiceInvocable::Pour<IServiceASAuthentification>();
    proxy->SetInvocateur(invocateur.Get());
    const RefPtr<IServiceASAuthentification> s = Interroger<IServiceASAuthentification>(proxy);
    ASSERT_TRUE(s);

    QByteArray opaques;
    EXPECT_EQ(s->AuthentificationNecessaire(true, opaques), QByteArray("defi"));
    EXPECT_EQ(opaques, QByteArray("etat"));
    const TypeReponseIdentificationUtilisateur r = s->IdentifierUtilisateur(opaques, "+reponse");
    EXPECT_EQ(opaques, QByteArray("etat+reponse"));
    EXPECT_TRUE(r.ModeComparaisonLogin.Contient(TypeOptionComparaison::coIgnoreCase));
    EXPECT_EQ(r.AleaPourEmpreinteMotDePasse, QStringLiteral("alea"));
    TypeJetonLogin jeton{};
    QString refus;
    EXPECT_FALSE(s->SeLoguer(opaques, jeton, refus));
    EXPECT_EQ(refus, QStringLiteral("refusé"));

    // 2 is accepted by both enumerations and 3 is refused by both, so the two checks sit on either
    // side of the limit.
    serveur->Ordinal = 2;
    EXPECT_EQ(s->BaseUtilisateursPrete(), TypeEtatBaseUtilisateurPrete::EBUP_EnAttente);
    EXPECT_EQ(s->GetModeDeverrouillageSpecialHebergement(), TypeModeDeverrouillageSpecialHebergement::MDSH_Academie);
    // a value that names none of the enumeration's is refused, never handed on
    for (uint8_t o : {3, 200, 255}) {
        serveur->Ordinal = o;
        EXPECT_THROW(s->BaseUtilisateursPrete(), Exception) << int(o);
        EXPECT_THROW(s->GetModeDeverrouillageSpecialHebergement(), Exception) << int(o);
    }
    // The list is declared first and so destroyed last; it is emptied here while the server and
    // invoker still exist.
    liste.Vider();
}
