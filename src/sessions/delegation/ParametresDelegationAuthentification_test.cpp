/*
 * Checks the common delegation settings through their public face: XML and binary forms,
 * comparison, copying, attached decorations and the search for duplicates. A test typically builds
 * a set with NouveauxParametres, fills it by setters or by ElementDelegation and LireXML, then
 * looks at getters or at the text XmlDe returns. The complete XML also serves as a window on state
 * the getters hide, such as a forced identifier that is stored but inactive. Two tables run one
 * body over rows, and the row's nom tells which one failed.
 */
#include "sessions/delegation/ParametresDelegationAuthentification.h"
#include "core/Stream.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/DelegationAuthentificationAS.h"
#include "sessions/delegation/ParametresDelegationSaml.h"
#include "testing/MessageException.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>

namespace {

// Spaces named "E<ordinal>"; any other name is unknown.
class TAccesseurEspacesDelegationEssai : public TAvecInterfaces<TObjetInterfacable, IAccesseurEspacesModesDeLogin>
{
    VW_CLASS(TAccesseurEspacesDelegationEssai, TObjetInterfacable)
public:
    TAccesseurEspacesDelegationEssai() : inherited(true) {}
    QString GetNomEspace(TypeOrdinalEspace AOrdinal) override { return QStringLiteral("E%1").arg(AOrdinal); }
    // Reverses GetNomEspace and raises on a name it does not know, which lets the tests see how a
    // reader copes with a lookup that fails in the middle of a list.
    TypeOrdinalEspace GetOrdinalEspace(const QString& ANom) override
    {
        // ok stays false when the name does not begin with E, because toInt is then not called.
        // "E" alone fails too, since toInt refuses an empty text.
        bool ok = false;
        const int n = ANom.startsWith(u'E') ? ANom.mid(1).toInt(&ok) : -1;
        // The bounds are checked on the int, before it is turned into an ordinal: "E255" is the
        // last name accepted, and "E300" raises although its number parses.
        if (!ok || n < 0 || n > 255) throw Exception(QStringLiteral("espace inconnu"));
        return TypeOrdinalEspace(n);
    }
};

// The two identifiers differ in every group, so a reader or writer that swapped the identifier and
// its source would show up in a comparison.
const TGUID IdEssai = TGUID::Parse("{11111111-2222-3333-4444-555555555555}");
const TGUID SourceEssai = TGUID::Parse("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

// Without an accessor the constructor receives null; the tests expect the spaces to be neither
// written nor read in that case.
RefPtr<TParametresDelegationAuthentification> NouveauxParametres(bool AAvecAccesseur = false)
{
    RefPtr<IAccesseurEspacesModesDeLogin> accesseur;
    if (AAvecAccesseur) accesseur = RefPtr<IAccesseurEspacesModesDeLogin>(NewObject<TAccesseurEspacesDelegationEssai>());
    return RefPtr<TParametresDelegationAuthentification>(NewObject<TParametresDelegationAuthentification>(accesseur.Get()));
}

// The root's name plays no part in the reading: the tests load both a short D root and the
// Delegation root that XmlDe produces.
TNoeudDOM ElementDelegation(const QString& AXml)
{
    return TDocumentDOM::Charger(AXml.toUtf8()).DocumentElement();
}

// EcrireXML fills an element it is given and does not create one, hence the fresh document made
// here for each call.
QString XmlDe(TParametresDelegationAuthentification* AParametres, bool AComplet)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Delegation"));
    AParametres->EcrireXML(d.DocumentElement(), AComplet);
    return d.DocumentElement().Xml();
}

} // namespace

// Compares whole texts, so the order of attributes and children is part of what is checked. Actif
// appears only when true, Espaces only with an accessor, and the children only when the writing is
// complete.
TEST(ParametresDelegation, WrittenXmlTable)
{
    struct Cas
    {
        const char* nom;
        bool complet, actif, accesseur;
        const char* entityId;
        // False means the text is stored first and then switched off, which is not the same as
        // never having been set: the second row still expects the element, with Actif at false.
        bool entityIdActif;
        const char* attendu;
    };
    const Cas cas[] = {
        {"attributes only when not complete", false, true, true, "urn:force", true,
         "<Delegation Protocole=\"daCAS\" Id=\"{11111111-2222-3333-4444-555555555555}\" Nom=\"Cas école\" Actif=\"true\" "
         "Espaces=\"E0 E7 E255\" Modes=\"ML_ModeAdministratif ML_VieScolaire\"/>"},
        {"complete, inactive forced identifier kept with Actif false", true, false, false, "urn:force", false,
         "<Delegation Protocole=\"daCAS\" Id=\"{11111111-2222-3333-4444-555555555555}\" Nom=\"Cas école\" "
         "Modes=\"ML_ModeAdministratif ML_VieScolaire\"><IdSourceIdentifiant>{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"
         "</IdSourceIdentifiant><EntityIdForce Actif=\"false\">urn:force</EntityIdForce></Delegation>"},
        {"complete without forced identifier: no child for it", true, true, false, "", false,
         "<Delegation Protocole=\"daCAS\" Id=\"{11111111-2222-3333-4444-555555555555}\" Nom=\"Cas école\" Actif=\"true\" "
         "Modes=\"ML_ModeAdministratif ML_VieScolaire\"><IdSourceIdentifiant>{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"
         "</IdSourceIdentifiant></Delegation>"},
    };
    for (const Cas& c : cas) {
        const auto p = NouveauxParametres(c.accesseur);
        p->Initialiser(IdEssai, QStringLiteral("Cas école"), SourceEssai);
        p->SetProtocole(TypeDelegationAuthentification::daCAS);
        p->SetActif(c.actif);
        p->SetEspaces(TypeOrdinauxEspaces{0, 7, 255});
        // Given in the opposite order to the expected text, which shows that the modes are written
        // in the order of the set and not of the call.
        p->SetModes({TypeModeDeLogin::ML_VieScolaire, TypeModeDeLogin::ML_ModeAdministratif});
        p->SetEntityIdForce(QString::fromUtf8(c.entityId));
        // An empty text switches the forced identifier off but keeps what was stored, so this call
        // has to follow the one that stores it.
        if (!c.entityIdActif) p->SetEntityIdForce(QString());
        // a decoration writes nothing of its own and nothing when not complete
        p->AjouterDecoration(IDecorationParametresAvecEntityId::IID,
                             NewObject<TDecorationParametresAvecEntityId>(QStringLiteral("urn:deco")));
        EXPECT_EQ(XmlDe(p.Get(), c.complet), QString::fromUtf8(c.attendu)) << c.nom;
    }
}

// Each row starts from a set that already holds an identifier, a source and a protocol. An
// expected value equal to IdEssai or SourceEssai therefore means that the reading left the field
// alone.
TEST(ParametresDelegation, ReadXmlTable)
{
    struct Cas
    {
        const char* nom;
        // Decides what the Id attribute means: the set's own identifier in versions 1 and 3, the
        // source's identifier in version 2.
        int32_t version;
        const char* xml;
        TypeDelegationAuthentification protocole;
        const char* id;
        const char* source;
        bool actif;
        // The text kept inside the set, as opposed to entityId, which is what the getter gives.
        // They differ only for an inactive identifier: "urn:e" is stored while the getter returns
        // an empty text.
        const char* entityIdStocke;
        const char* entityId;
        int modes;   // bits
    };
    // The MD5 of "abc" begins with the bytes 90 01 50 98 3C D2 4F B0. The first three GUID fields
    // are taken as little-endian, which gives 98500190-D23C-B04F, and the last eight bytes follow
    // in their own order.
    const Cas cas[] = {
        {"unknown protocol: daAucune, nothing else read", 3,
         "<D Protocole=\"daOAuth\" Id=\"{00000000-0000-0000-0000-000000000001}\" Nom=\"x\" Actif=\"true\" "
         "Modes=\"ML_VieScolaire\"/>",
         TypeDelegationAuthentification::daAucune, "{11111111-2222-3333-4444-555555555555}",
         "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}", false, "", "", 0},
        {"empty protocol", 3, "<D Id=\"{00000000-0000-0000-0000-000000000001}\"/>",
         TypeDelegationAuthentification::daAucune, "{11111111-2222-3333-4444-555555555555}",
         "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}", false, "", "", 0},
        {"version 2: Id is the source, the identifier the name's MD5, Actif not read", 2,
         "<D Protocole=\"daSAML\" Id=\"{00000000-0000-0000-0000-000000000002}\" Nom=\"abc\" Actif=\"true\">"
         "<IdSourceIdentifiant>{00000000-0000-0000-0000-000000000003}</IdSourceIdentifiant></D>",
         TypeDelegationAuthentification::daSAML, "{98500190-D23C-B04F-D696-3F7D28E17F72}",
         "{00000000-0000-0000-0000-000000000002}", false, "", "", 0},
        {"version 3: identifier, source child, Actif", 3,
         "<D Protocole=\"daCAS\" Id=\"{00000000-0000-0000-0000-000000000002}\" Nom=\"abc\" Actif=\"TRUE\">"
         "<IdSourceIdentifiant>{00000000-0000-0000-0000-000000000003}</IdSourceIdentifiant></D>",
         TypeDelegationAuthentification::daCAS, "{00000000-0000-0000-0000-000000000002}",
         "{00000000-0000-0000-0000-000000000003}", true, "", "", 0},
        {"version 1: identifier, no source, no Actif", 1,
         "<D Protocole=\"daCAS\" Id=\"{00000000-0000-0000-0000-000000000002}\" Nom=\"abc\" Actif=\"true\">"
         "<IdSourceIdentifiant>{00000000-0000-0000-0000-000000000003}</IdSourceIdentifiant></D>",
         TypeDelegationAuthentification::daCAS, "{00000000-0000-0000-0000-000000000002}",
         "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}", false, "", "", 0},
        {"inactive forced identifier: kept, not given", 3,
         "<D Protocole=\"daCAS\" Id=\"{00000000-0000-0000-0000-000000000002}\">"
         "<EntityIdForce Actif=\"false\">urn:e</EntityIdForce></D>",
         TypeDelegationAuthentification::daCAS, "{00000000-0000-0000-0000-000000000002}",
         "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}", false, "urn:e", "", 0},
        {"forced identifier without Actif: active", 3,
         "<D Protocole=\"daCAS\" Id=\"{00000000-0000-0000-0000-000000000002}\"><EntityIdForce>urn:e</EntityIdForce></D>",
         TypeDelegationAuthentification::daCAS, "{00000000-0000-0000-0000-000000000002}",
         "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}", false, "urn:e", "urn:e", 0},
        {"modes with two blanks and an unknown mode", 3,
         "<D Protocole=\"daCAS\" Id=\"{00000000-0000-0000-0000-000000000002}\" "
         "Modes=\"ML_VieScolaire  ML_ModeEnseignant ML_Inconnu\"/>",
         TypeDelegationAuthentification::daCAS, "{00000000-0000-0000-0000-000000000002}",
         "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}", false, "", "", 0b110},
    };
    for (const Cas& c : cas) {
        const auto p = NouveauxParametres();
        p->Initialiser(IdEssai, QStringLiteral("avant"), SourceEssai);
        // A protocol that no row expects, so that daAucune in the first two rows is proved to be
        // written by the reading and not left over.
        p->SetProtocole(TypeDelegationAuthentification::daWsFed);
        // False is expected even for the rows that are read in full, so the result is no sign of a
        // failed reading; malformed identifiers raise instead.
        EXPECT_FALSE(p->LireXML(ElementDelegation(QString::fromUtf8(c.xml)), c.version)) << c.nom;
        EXPECT_EQ(p->GetProtocole(), c.protocole) << c.nom;
        EXPECT_EQ(p->GetId().ToString(), QString::fromUtf8(c.id)) << c.nom;
        EXPECT_EQ(p->GetIdSourceIdentifiant().ToString(), QString::fromUtf8(c.source)) << c.nom;
        EXPECT_EQ(p->GetActif(), c.actif) << c.nom;
        EXPECT_EQ(p->GetEntityIdForce(), QString::fromUtf8(c.entityId)) << c.nom;
        // the stored text shows in the complete XML
        const bool stocke = XmlDe(p.Get(), true).contains(QStringLiteral(">%1</EntityIdForce>").arg(QString::fromUtf8(c.entityIdStocke)));
        // When no stored text is expected, the text searched for shrinks to "></EntityIdForce>",
        // which must then be absent.
        EXPECT_EQ(stocke, *c.entityIdStocke != 0) << c.nom;
        int bits = 0;
        // Bit m stands for the mode of ordinal m. The row with two known modes expects 0b110:
        // ordinals 1 and 2 are present, ordinal 0 is not, and the unknown name has added nothing.
        for (int m = 0; m < 3; ++m) bits |= p->GetModes().Contient(TypeModeDeLogin(m)) ? 1 << m : 0;
        EXPECT_EQ(bits, c.modes) << c.nom;
    }
}

// Spaces and modes are merged with what the set holds, unlike the identifier, which is replaced.
// Bad names in a list are skipped, while a bad identifier stops the reading.
TEST(ParametresDelegation, ReadingAddsToSpacesAndModesAndRefusesBadIdentifiers)
{
    const auto p = NouveauxParametres(true);
    p->SetEspaces(TypeOrdinauxEspaces{3});
    p->SetModes({TypeModeDeLogin::ML_ModeAdministratif});
    // The double blank gives an empty piece, and both "Inconnu" and "E300" make the accessor
    // raise. E0 is placed after them so that its presence in the result proves the reading went
    // on; with the earlier 3 the set becomes 0, 3, 9.
    p->LireXML(ElementDelegation(QStringLiteral("<D Protocole=\"daCAS\" Id=\"{00000000-0000-0000-0000-000000000002}\" "
                                                "Espaces=\"E9  Inconnu E300 E0\" Modes=\"ML_VieScolaire\"/>")),
               3);
    EXPECT_EQ(p->GetEspaces(), (TypeOrdinauxEspaces{0, 3, 9}));
    EXPECT_TRUE(p->GetModes().Contient(TypeModeDeLogin::ML_ModeAdministratif));
    EXPECT_TRUE(p->GetModes().Contient(TypeModeDeLogin::ML_VieScolaire));

    // Without an accessor the spaces are not read.
    const auto sans = NouveauxParametres();
    sans->LireXML(ElementDelegation(QStringLiteral("<D Protocole=\"daCAS\" Id=\"{00000000-0000-0000-0000-000000000002}\" "
                                                   "Espaces=\"E9\"/>")),
                  3);
    EXPECT_TRUE(sans->GetEspaces().EstVide());

    // In turn: no Id, an Id that is no GUID, and a source that is no GUID. A missing source
    // element is not among them, because the reading accepts that and keeps the previous source.
    for (const char* xml : {"<D Protocole=\"daCAS\"/>", "<D Protocole=\"daCAS\" Id=\"pas un guid\"/>",
                            "<D Protocole=\"daCAS\" Id=\"{00000000-0000-0000-0000-000000000002}\">"
                            "<IdSourceIdentifiant>x</IdSourceIdentifiant></D>"})
        EXPECT_NE(MessageDe([&] { NouveauxParametres()->LireXML(ElementDelegation(QString::fromUtf8(xml)), 3); })
                      .find("EConvertError"),
                  std::string::npos)
            << xml;
}

TEST(ParametresDelegation, ForcedEntityIdentifierIsStoredOnce)
{
    const auto p = NouveauxParametres();
    EXPECT_TRUE(p->SetEntityIdForce(QStringLiteral("A")));
    // True again although "B" is not taken, so the result does not tell whether the given text was
    // stored.
    EXPECT_TRUE(p->SetEntityIdForce(QStringLiteral("B")));
    EXPECT_EQ(p->GetEntityIdForce(), "A");
    EXPECT_FALSE(p->SetEntityIdForce(QString()));
    EXPECT_EQ(p->GetEntityIdForce(), "");

    // copying takes the source's active identifier only when none is stored
    const auto source = NouveauxParametres();
    source->SetEntityIdForce(QStringLiteral("S"));
    const auto vide = NouveauxParametres();
    vide->CopierParametres(source.Get());
    EXPECT_EQ(vide->GetEntityIdForce(), "S");
    // At this point p holds "A", inactive. The copy does not replace it by "S" but makes it active
    // again, so the getter goes from an empty text back to "A".
    p->CopierParametres(source.Get());
    EXPECT_EQ(p->GetEntityIdForce(), "A");
}

// A set of another protocol must give a plain false in both directions, since lists that mix
// protocols are compared pair by pair without a guard around each call.
TEST(ParametresDelegation, ProtocolsCompareWithoutRaising)
{
    const auto cas = NouveauxParametres();
    cas->SetProtocole(TypeDelegationAuthentification::daCAS);
    const auto autreCas = NouveauxParametres();
    autreCas->SetProtocole(TypeDelegationAuthentification::daCAS);
    autreCas->SetNom(QStringLiteral("autre nom"));
    const RefPtr<IParametresDelegationAuthentification> saml(static_cast<IParametresDelegationAuthentificationSaml*>(
        NewObject<TParametresDelegationSaml>(TGUID(), QString(), TGUID(), nullptr, nullptr, nullptr, nullptr)));
    // "(rien)" is the text expected when the lambda raises nothing, so this line checks both the
    // absence of an exception and the false result.
    EXPECT_EQ(MessageDe([&] { EXPECT_FALSE(cas->EstIdentique(saml.Get())); }), "(rien)");
    EXPECT_FALSE(saml->EstIdentique(cas.Get()));
    EXPECT_FALSE(cas->EstMemeFournisseur(saml.Get()));
    // the common fields are not compared
    EXPECT_TRUE(cas->EstIdentique(autreCas.Get()));
    EXPECT_TRUE(cas->EstMemeFournisseur(autreCas.Get()));
}

// Fixes the byte layout, then reads the same bytes back into another set. Stored data depends on
// this layout, so a change in field order or width has to fail here.
TEST(ParametresDelegation, BinaryFormOfAnInactiveSet)
{
    const auto p = NouveauxParametres();
    p->Initialiser(IdEssai, QStringLiteral("é"), SourceEssai);
    p->SetProtocole(TypeDelegationAuthentification::daEduConnect);
    p->SetEntityIdForce(QStringLiteral("urn:inactif"));
    p->SetEntityIdForce(QString());
    p->SetActif(true);
    TBinaryFormatter w;
    p->Serialiser(&w, TFSTout::Classe());
    // The cast relies on the formatter having been built without a stream, in which case it writes
    // to a memory stream of its own.
    const QByteArray octets = static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
    // Protocol ordinal on four little-endian bytes, identifier, name, source, then an empty text
    // where the forced identifier goes: being inactive, "urn:inactif" does not travel.
    EXPECT_EQ(octets, Le32(3) + IdEssai.ToBytes() + ChaineUtf8("é") + SourceEssai.ToBytes() + Le32(0));

    // read into a set that has its own forced identifier: the stored text stays, inactive
    const auto lu = NouveauxParametres();
    // Gives the reader a text of its own, to show that an empty one coming from the stream
    // switches it off without erasing it.
    lu->SetEntityIdForce(QStringLiteral("urn:garde"));
    TBytesStream flux(octets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    lu->Deserialiser(&r, TFSTout::Classe());
    EXPECT_EQ(lu->GetProtocole(), TypeDelegationAuthentification::daEduConnect);
    EXPECT_EQ(lu->GetId(), IdEssai);
    EXPECT_EQ(lu->GetNom(), "é");
    EXPECT_EQ(lu->GetIdSourceIdentifiant(), SourceEssai);
    EXPECT_EQ(lu->GetEntityIdForce(), "");
    EXPECT_FALSE(lu->GetActif()) << "the active flag does not travel";
    EXPECT_TRUE(XmlDe(lu.Get(), true).contains(QStringLiteral(">urn:garde</EntityIdForce>")));

    // a protocol out of range is refused
    QByteArray mauvais = octets;
    // The first byte is the low one of the protocol ordinal, so the value read becomes 9 while the
    // rest of the data stays valid.
    mauvais[0] = 9;
    TBytesStream fluxMauvais(mauvais);
    TBinaryFormatter rm(QStringConverter::Utf8, &fluxMauvais);
    EXPECT_NE(MessageDe([&] { NouveauxParametres()->Deserialiser(&rm, TFSTout::Classe()); }).find("Erreur de lecture du flux"),
              std::string::npos);
}

// A decoration joins the set's identity for interface queries but belongs neither to the written
// form nor to what a reading changes.
TEST(ParametresDelegation, DecorationIsAggregatedAndLeavesTheXmlUnchanged)
{
    const auto p = NouveauxParametres();
    p->Initialiser(IdEssai, QStringLiteral("n"), SourceEssai);
    p->SetProtocole(TypeDelegationAuthentification::daSAML);
    const QString avant = XmlDe(p.Get(), true);
    {
        // This reference ends with the block, so the query after it succeeds only if the set
        // itself keeps the decoration alive.
        const RefPtr<IDecorationParametresAvecEntityId> d(NewObject<TDecorationParametresAvecEntityId>(QStringLiteral("urn:d")));
        p->AjouterDecoration(IDecorationParametresAvecEntityId::IID, d.Get());
        // a second one under the same identifier is ignored
        p->AjouterDecoration(IDecorationParametresAvecEntityId::IID,
                             NewObject<TDecorationParametresAvecEntityId>(QStringLiteral("urn:second")));
        // an object that cannot be aggregated is ignored
        p->AjouterDecoration(IAccesseurEspacesModesDeLogin::IID, nullptr);
    }
    const auto d = Interroger<IDecorationParametresAvecEntityId>(static_cast<IParametresDelegationAuthentification*>(p.Get()));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetEntityId(), "urn:d");
    // The query also works in the other direction, from the decoration back to the settings.
    EXPECT_TRUE(Interroger<IParametresDelegationAuthentification>(d)) << "the aggregate answers as one object";
    EXPECT_EQ(XmlDe(p.Get(), true), avant);
    p->LireXML(ElementDelegation(avant), 3);
    EXPECT_EQ(d->GetEntityId(), "urn:d");
}

// In version 2 the identifier is derived from the name, so equal names give equal identifiers. The
// Id attribute is the same for all four entries, yet "Autre" collides with none, because that
// attribute only feeds the source.
TEST(ParametresDelegation, VersionTwoNamesCollideAndAreReported)
{
    QList<RefPtr<IParametresDelegationAuthentification>> liste;
    for (const char* nom : {"ENT", "Autre", "ENT", "ENT"}) {
        auto p = NouveauxParametres();
        p->LireXML(ElementDelegation(QStringLiteral("<D Protocole=\"daCAS\" Id=\"{00000000-0000-0000-0000-000000000002}\" "
                                                    "Nom=\"%1\"/>")
                                         .arg(QString::fromUtf8(nom))),
                   2);
        liste.append(RefPtr<IParametresDelegationAuthentification>(static_cast<IParametresDelegationAuthentification*>(p.Get())));
    }
    // A null entry must be passed over; at the end of the list it does not shift the indices
    // checked below.
    liste.append(nullptr);
    const QList<TDoublonDelegation> doublons = ChercherDoublonsDelegations(liste);
    // "ENT" stands at 0, 2 and 3. Each repeat is paired with the first occurrence, giving (0, 2)
    // and (0, 3); the pair (2, 3) is not reported.
    ASSERT_EQ(doublons.size(), 2);
    EXPECT_EQ(doublons[0].Premier, 0);
    EXPECT_EQ(doublons[0].Second, 2);
    EXPECT_EQ(doublons[1].Premier, 0);
    EXPECT_EQ(doublons[1].Second, 3);
    EXPECT_TRUE(TexteDoublonsDelegations(liste, doublons)
                    .startsWith(QStringLiteral("Les délégations « ENT » et « ENT » ont le même identifiant {")));
}

// Only the CAS instantiator is ever given (by the start-up declarations, which other tests of
// this program may have run): every other protocol makes nothing.
TEST(ParametresDelegation, FactoryTablesAreEmpty)
{
    for (int32_t o = 0; o < TraitsEnum<TypeDelegationAuthentification>::Nombre; ++o) {
        if (TypeDelegationAuthentification(o) == TypeDelegationAuthentification::daCAS) continue;
        // An empty reference is the expected answer for a protocol without an instantiator, not an
        // exception; daAucune goes through this check too.
        EXPECT_FALSE(TFabriqueDelegationAuthentification::InstancierParametres(TypeDelegationAuthentification(o), IdEssai,
                                                                               QStringLiteral("n"), SourceEssai));
    }
}
