/*
 * Pins down what the login types share with peers and files: the numbers of the enumerations, the
 * byte layouts of rights and authentication answers, and the order of a service's methods. It also
 * checks the display texts and the refusal of ordinals read out of range. The enumeration checks
 * go through one helper, VerifierOrdinaux, which takes names with their expected numbers; the
 * other tests compare literal bytes or values, so a change of layout on both the writing and the
 * reading side would still be noticed.
 */
#include "sessions/types/TypesDomaine.h"
#include "sessions/types/TypesLogin.h"
#include <gtest/gtest.h>

namespace {

// Values that several units name: each name keeps the number the servers and the files use.
template <typename E>
void VerifierOrdinaux(std::initializer_list<std::pair<const char*, int32_t>> AValeurs)
{
    for (const auto& [nom, ordinal] : AValeurs) {
        E v{};
        // A name that is not found ends this helper only: v would hold no meaningful value to
        // compare, but the calling test goes on with its next enumeration.
        ASSERT_TRUE(ValeurParNom(QString::fromLatin1(nom), v)) << nom;
        EXPECT_EQ(Ordinal(v), ordinal) << nom;
    }
    // The last pair must name the enumeration's highest value, so a value appended to the
    // enumeration fails here until the list is extended. The list must not be empty, as its last
    // element is read.
    EXPECT_EQ(TraitsEnum<E>::Max, std::data(AValeurs)[AValeurs.size() - 1].second);
}

} // namespace

TEST(TypesLogin, SharedEnumerationsKeepTheirNumbers)
{
    VerifierOrdinaux<TypeGenreProcess>({{"GP_Inconnu", 0}, {"GP_ServeurHttp", 4}, {"GP_ClientEchangeData", 8}});
    VerifierOrdinaux<TypeGenreAutorisation>({{"GA_Admin", 0}, {"GA_ModifRestreinte", 2}, {"GA_Consult", 3}});
    VerifierOrdinaux<TypeSrcIdentifiant>({{"SI_WsFed", 0}, {"SI_LDap", 2}, {"SI_Saml", 4}});
    VerifierOrdinaux<TypeFonctionUtilisateur>(
        {{"FU_UtilisateurBase", 0}, {"FU_Supprime", 5}, {"FU_SuperAdministrateur", 6}, {"FU_SPRHistorique", 7}});
    VerifierOrdinaux<TypeSourceImport>({{"tsiTexteAvecSeparateur", 0}, {"tsiBaseVelloria", 4}, {"tsiLettreType", 6}});
    VerifierOrdinaux<TypeStatutContactServeur>({{"scs_Inconnu", 0}, {"scs_EnCours", 2}, {"scs_Erreur", 3}});
    VerifierOrdinaux<TypeEtatServeur>({{"ES_Arrete", 0}, {"ES_EnService", 2}});
    VerifierOrdinaux<TypeOrigineCreationGroupeUtilisateur>(
        {{"OCGU_Utilisateur", 0}, {"OCGU_Surveillant", 3}, {"OCGU_ConseildeClasse", 8}, {"OCGU_Mairie", 9}});
    // the reserved values hold their places
    VerifierOrdinaux<TypeResultatReponseLogin>({{"RRL_LimiteAtteinte", 6}, {"RRL_ConnexionRefusee", 10},
                                                {"RRL_ErreurCas", 13}, {"RRL_UtilisateurDesactive", 18}});
    // A reserved value closes this list because it is the highest one: MDA_Reserve11 sets the
    // maximum at 11.
    VerifierOrdinaux<TypeModeDeconnexionApplicatif>({{"MDA_DeconnexionParAdministrateur", 2},
                                                     {"MDA_ArretFonctionServeur", 4},
                                                     {"MDA_AdresseIpBlacklistee", 6},
                                                     {"MDA_ServeurNonConnecteAuControleur", 10},
                                                     {"MDA_Reserve11", 11}});
    VerifierOrdinaux<TypeStatutConnexion>({{"NonAutorise", 6}, {"DemandeAutomatique", 9}});
    VerifierOrdinaux<TypeProtocoleLogin>({{"PL_VelloriaJetonVOR", 3}, {"PL_SAML", 7}});
    VerifierOrdinaux<TypeGenreBaseDemandee>({{"GBD_BaseArchive", 3}, {"GBD_BaseSnapshot", 6}});
}

TEST(TypesLogin, TextsOfLoginModesAndConnectionStates)
{
    EXPECT_EQ(TexteModeDeLogin(TypeModeDeLogin::ML_ModeAdministratif), QStringLiteral("Administratif"));
    EXPECT_EQ(TexteModeDeLogin(TypeModeDeLogin::ML_ModeEnseignant), QStringLiteral("Enseignant"));
    EXPECT_EQ(TexteModeDeLogin(TypeModeDeLogin::ML_VieScolaire), QStringLiteral("Vie Scolaire"));
    // 3 is the first ordinal past ML_VieScolaire and 255 the largest a uint8_t holds; both must
    // fall through the switch to the fallback text.
    EXPECT_EQ(TexteModeDeLogin(static_cast<TypeModeDeLogin>(3)), QStringLiteral("???"));
    EXPECT_EQ(TexteModeDeLogin(static_cast<TypeModeDeLogin>(255)), QStringLiteral("???"));

    using S = TypeStatutConnexion;
    EXPECT_EQ(TexteStatutConnexion(S::AutoriseModifRestreinte), QStringLiteral("Connecté en modification"));
    EXPECT_EQ(TexteStatutConnexion(S::AutoriseConsult), QStringLiteral("Connecté en consultation"));
    EXPECT_EQ(TexteStatutConnexion(S::DemandeAdmin), QStringLiteral("Connexion en cours"));
    // The wording of the waiting state is not fixed here: it must only be non-empty and the same
    // for the four requests that share it.
    const QString attente = TexteStatutConnexion(S::DemandeModif);
    EXPECT_FALSE(attente.isEmpty());
    for (S s : {S::DemandeModifRestreinte, S::DemandeConsult, S::DemandeAutomatique})
        EXPECT_EQ(TexteStatutConnexion(s), attente);
}

TEST(TypesLogin, RightsSetAsThirtyTwoBytes)
{
    // Member 0 is bit 0 of byte 0, giving 0x01; member 9 is bit 1 of byte 1, giving 0x02. The
    // other 30 bytes stay zero.
    TypeEnsembleDroits droits{0, 9};
    const QByteArray octets = DroitsEnOctets(droits);
    EXPECT_EQ(octets, QByteArray("\x01\x02", 2) + QByteArray(30, '\0'));

    TypeEnsembleDroits relu;
    // Members 128 and 255 reach bit 0 of byte 16 and bit 7 of byte 31, so the round trip covers
    // the last bit of the storage.
    OctetsEnDroits(DroitsEnOctets(TypeEnsembleDroits{1, 128, 255}), relu);
    EXPECT_EQ(relu.Valeurs(), (QList<int32_t>{1, 128, 255}));
    // a short array fills what it holds and leaves the rest empty
    OctetsEnDroits(QByteArray("\x80", 1), relu);
    // 0x80 is bit 7 of byte 0. The set held 1, 128 and 255 just before, so finding 7 alone also
    // shows that the old members were cleared.
    EXPECT_EQ(relu.Valeurs(), QList<int32_t>{7});
}

TEST(TypesLogin, DecodingTheAuthenticationAnswer)
{
    struct Cas
    {
        QByteArray Octets;
        bool Resultat;
        uint32_t Ident;
        bool SuperAdmin;
        QByteArray Secret;
    };
    // Explicit lengths keep the zero bytes, at which a plain literal would be cut. Four bytes are
    // one too few and five are enough, with an empty secret. In the last row the flag byte is 2,
    // which counts as true, and the secret is a single zero byte that must not be lost.
    const Cas cas[] = {
        {QByteArray("\x01\x02\x00\x00", 4), false, 0, false, {}},
        {QByteArray(), false, 0, false, {}},
        {QByteArray("\x05\x00\x00\x00\x00", 5), true, 5, false, {}},
        {QByteArray("\x01\x02\x00\x00\x01\xAA\xBB", 7), true, 513, true, QByteArray("\xAA\xBB", 2)},
        {QByteArray("\xFF\xFF\xFF\xFF\x02\x00", 6), true, 0xFFFFFFFFu, true, QByteArray(1, '\0')},
    };
    for (const Cas& c : cas) {
        TypeReponseAuthentificationASUtilisateur r;
        // Leftovers from an earlier use: the failing rows expect 0 and an empty secret, so they
        // pass only if the decoder resets the record before it gives up.
        r.IdentUtilisateur = 77;
        r.SecretChiffrement = "ancien";
        EXPECT_EQ(DecoderReponseAuthentification(c.Octets, r), c.Resultat) << c.Octets.toHex().constData();
        EXPECT_EQ(r.IdentUtilisateur, c.Ident);
        EXPECT_EQ(r.NecessiteCreationSuperAdministrateur, c.SuperAdmin);
        EXPECT_EQ(r.SecretChiffrement, c.Secret);
    }
}

TEST(TypesLogin, ContextsAndAuthenticationServiceDescription)
{
    const TypeContexteDesactivation d =
        TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true);
    EXPECT_EQ(d.Motif, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur);
    EXPECT_TRUE(d.VerifierClients);
    // The two flags differ, so that exchanged arguments would show.
    const TypeContexteActivation a = TypeContexteActivation::Create(false, true);
    EXPECT_FALSE(a.VerifierEmplacementBase);
    EXPECT_TRUE(a.VerifierArchiveSauvegarde);

    // the method table's order is the wire's
    const RefPtr<TInfoServiceInvocable> s = DescriptionDe<IServiceASAuthentification>();
    const char* const methodes[] = {"AuthentificationNecessaire", "InitialiserLogin", "IdentifierUtilisateur",
                                    "AuthentifierUtilisateur", "SeLoguer", "GetModeDeverrouillageSpecialHebergement",
                                    "BaseUtilisateursPrete"};
    // The service's own methods start at index 3, after three entries that come first in the
    // description. This assertion stops the test on a wrong count, before the loop asks for an
    // index that may not exist; SeLoguer, at position 4 of the list, is looked up at 7.
    ASSERT_EQ(s->GetNombreMethodes(), 3 + int32_t(std::size(methodes)));
    for (int32_t i = 0; i < int32_t(std::size(methodes)); ++i)
        EXPECT_EQ(s->GetMethode(3 + i)->Nom, QString::fromLatin1(methodes[i]));
}

TEST(TypesLogin, OrdinalsReadFromOutsideAreRangeChecked)
{
    EXPECT_EQ(EnumerationLue<TypeModeDeLogin>(2), TypeModeDeLogin::ML_VieScolaire);
    EXPECT_EQ(EnumerationLue<TypeGenreClientMetier>(1), TypeGenreClientMetier::GCM_VIESCOLAIRE);
    // Reserved values belong to the enumeration, so reading one is not an error.
    EXPECT_EQ(EnumerationLue<TypeModeDeconnexionApplicatif>(11), TypeModeDeconnexionApplicatif::MDA_Reserve11);
    // The range check must see the full 64-bit number: narrowed to uint8_t first, 256 would become
    // 0 and pass as ML_ModeAdministratif. 3 is the first ordinal past the end.
    for (int64_t o : {-1, 3, 256})
        EXPECT_THROW(EnumerationLue<TypeModeDeLogin>(o), EReadError) << o;
    // The bound follows each enumeration: 2 is valid for a login mode but too high for the two
    // business client kinds.
    EXPECT_THROW(EnumerationLue<TypeGenreClientMetier>(2), EReadError);
    EXPECT_THROW(EnumerationLue<TypeGenreClientVelloria>(3), EReadError);
}
