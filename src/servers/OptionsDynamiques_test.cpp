/*
 * Drives the options exchange through test doubles: a service that holds the XML and records what
 * returns, an editor that changes Nombre to 77 and answers as told, and a server that offers the
 * service and counts what it creates and frees. The fixture registers the editor and connects the
 * service to the server; a test then sets Flux and the flags, runs the exchange or the command,
 * and reads the records. The tests at the end do without the fixture, one because no editor may be
 * registered, the other because it only needs the data server's real sets.
 */
#include "servers/OptionsDynamiques.h"
#include "serialisation/xml/XMLUtils.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// A group of two options under the name given.
class TJeuOptionsDynEssai : public TOptionsWrapper
{
    VW_CLASS(TJeuOptionsDynEssai, TOptionsWrapper)
public:
    explicit TJeuOptionsDynEssai(const QString& ANom, int* ALiberations = nullptr) : FLiberations(ALiberations)
    {
        FNomOptions = ANom;
        Initialiser();
    }
    ~TJeuOptionsDynEssai() override
    {
        // The counter belongs to the test and must outlive the set; it shows whether the owner
        // really freed it.
        if (FLiberations) ++*FLiberations;
    }
    // The names given here are the "nom" values looked for in the XML: Nombre travels as an
    // Integer element with its value in "val", Texte as a String element with its value as text.
    // The defaults repeat the member initialisers, which lets a test recognise an untouched set.
    void BindOptions(TypeModeLiaison AMode) override
    {
        Bind(QStringLiteral("Nombre"), Nombre, 1, QStringLiteral("un nombre"), AMode);
        Bind(QStringLiteral("Texte"), Texte, QStringLiteral("défaut"), QStringLiteral("un texte"), AMode);
    }
    int32_t Nombre = 1;
    QString Texte = QStringLiteral("défaut");

private:
    int* FLiberations;
};

// The server's side of the service: the text it gives, what it received.
class TServiceOptionsDynEssai : public TAvecInterfaces<TObjetInterfacable, IServiceASOptionsDynamiquesServeur>
{
    VW_CLASS(TServiceOptionsDynEssai, TObjetInterfacable)
public:
    TServiceOptionsDynEssai() : inherited(true) {}
    QString GetFluxXML() override { return Flux; }
    void SetFluxXML(const QString& AFluxXML, const QList<QString>& ASauver, const QList<QString>& ASupprimer) override
    {
        // Appending rather than overwriting lets a test tell "nothing sent" (empty list) from "a
        // text without groups sent" (one entry), and also notice a second sending.
        Envois << AFluxXML;
        Sauver = ASauver;
        Supprimer = ASupprimer;
    }
    QString Flux;
    QStringList Envois;
    QStringList Sauver;
    QStringList Supprimer;
};

// Plays the administrator: notes what it was shown, edits every set and returns fixed lists. These
// lists do not depend on the sets shown, so finding them in the service proves they were passed on
// as they were.
class TEditeurOptionsDynEssai : public TAvecInterfaces<TObjetInterfacable, IEditeurOptionsDynamiques>
{
    VW_CLASS(TEditeurOptionsDynEssai, TObjetInterfacable)
public:
    TEditeurOptionsDynEssai() : inherited(true) {}
    bool EditerOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, const QString& ATitre, QStringList& ASauver,
                                 QStringList& ASupprimer) override
    {
        Titre = ATitre;
        // Montres describes the latest call only, whereas Appels keeps counting until a test
        // resets it.
        Montres.clear();
        for (TOptionsWrapper* w : AWrappers) {
            Montres << w->FNomOptions;
            // the administrator's edit, taken over by Valider
            if (auto* j = dynamic_cast<TJeuOptionsDynEssai*>(w)) j->FValeurOptions.SetValeur(QStringLiteral("Nombre"), TProprietes::TypeValeurProp(int32_t(77)), true);
        }
        ++Appels;
        ASauver = {QStringLiteral("B")};
        ASupprimer = {QStringLiteral("B.xml")};
        return Confirmer;
    }
    bool Confirmer = true;
    int Appels = 0;
    QString Titre;
    QStringList Montres;
};

// A server that offers the service when the test says so, reachable and unlocked as it says.
class TServeurOptionsDynEssai : public TServeurEssai
{
    VW_CLASS(TServeurOptionsDynEssai, TServeurEssai)
public:
    using inherited::inherited;
    // Offers the service under its own GUID alone. With Service null the lookup fails, which the
    // command test uses to make the exchange raise after the sets have been created.
    bool TryGetService(const TGUID& AGuid, RefPtr<IInterface>& AProxy) override
    {
        AProxy = nullptr;
        if (Service && AGuid == GuidDInterface<IServiceASOptionsDynamiquesServeur>()) AProxy = RefPtr<IInterface>(Service.Get());
        return bool(AProxy);
    }
    // Accessible is turned into a server state because the command asks EstAccessible, which the
    // command test expects to follow from it.
    TypeEtatServeurAdministre GetEtat() override { return Accessible ? TypeEtatServeurAdministre::ESA_EnService : TypeEtatServeurAdministre::ESA_EteintSansService; }
    bool Deverrouiller() override { return Deverrouillable; }
    // The caller owns the result. It holds a single set, so Liberations rises by one for each
    // object freed and can be compared directly with Creations.
    TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() override
    {
        ++Creations;
        return NewObject<TGestionOptionsDynamiques>(this, QList<TOptionsWrapper*>{NewObject<TJeuOptionsDynEssai>(QStringLiteral("A"), &Liberations)});
    }
    RefPtr<TServiceOptionsDynEssai> Service;
    bool Accessible = true;
    bool Deverrouillable = true;
    int Creations = 0;
    int Liberations = 0;
};

struct OptionsDynamiques : ::testing::Test
{
    // Editeur is created first because ExtEditeur receives its raw pointer.
    OptionsDynamiques() : Editeur(NewObject<TEditeurOptionsDynEssai>()), ExtEditeur(Editeur.Get())
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        Serveur.reset(NewObject<TServeurOptionsDynEssai>(nullptr, 0, QString(), nullptr, nullptr, console.Get(), nullptr, false,
                                                      QString(), QString(), TypeGenreApplicationVelloria::GAV_ServeurDonnees,
                                                      nullptr));
        Serveur->Service = NewObject<TServiceOptionsDynEssai>();
    }
    // The groups of a text sent: (name, Nombre) in document order.
    static QStringList Groupes(const QString& AFlux)
    {
        QStringList r;
        const TDocumentDOM d = TDocumentDOM::Charger(AFlux.toUtf8());
        EXPECT_EQ(d.DocumentElement().NodeName(), QStringLiteral("root"));
        // Selects by element name, so this also checks that groups go back as "optionsdyn"
        // whatever element name they arrived under.
        const TListeNoeudsDOM l = d.DocumentElement().SelectNodes(QStringLiteral("optionsdyn"));
        // Each group becomes one string: a group B whose Nombre is 77 gives "B=77".
        for (int32_t i = 0; i < l.Length(); ++i)
            r << l.Item(i).GetAttribute(QStringLiteral("nom")) + QLatin1Char('=') +
                     TXMLUtils::ValeurAttribut(l.Item(i).SelectNode(QStringLiteral("Integer[@nom='Nombre']")), QStringLiteral("val"));
        return r;
    }
    // Groupe("B", 2) gives a group named B that sets Nombre to 2 and leaves out Texte.
    static QString Groupe(const char* ANom, int ANombre)
    {
        return QStringLiteral("<optionsdyn nom=\"%1\"><Integer nom=\"Nombre\" val=\"%2\"/></optionsdyn>").arg(QString::fromUtf8(ANom)).arg(ANombre);
    }

    // Declaration order matters: members are destroyed in reverse, so the extension goes before
    // the fixture's reference to the editor is released.
    RefPtr<TEditeurOptionsDynEssai> Editeur;
    TExtensionEssai<IEditeurOptionsDynamiques> ExtEditeur;
    std::unique_ptr<TServeurOptionsDynEssai, FreeObjectDeleter> Serveur;
};

} // namespace

// The groups read go to the first set of their name, are shown and, once confirmed, go back in
// the sets' order; a group without a set, a set without a group and a second set of one name
// are neither shown nor sent.
TEST_F(OptionsDynamiques, TheGroupsReadAreEditedAndSentBackInTheSetsOrder)
{
    // In envoyes, a list holding one empty string stands for a text sent with no group in it,
    // which is different from the empty list.
    struct Cas
    {
        const char* nom;
        QString flux;
        bool confirmer;
        QStringList montres;
        QStringList envoyes;   // empty: nothing sent
        QList<int> valeurs;    // Nombre of A, B, the second A, C afterwards
    };
    // In the first case the groups arrive as C, B but are shown and sent as B, C. With no matching
    // group the editor still opens on an empty list, and confirming sends an empty root. In the
    // cancelled case B keeps the loaded 2, since the 77 was never validated.
    const Cas cas[] = {
        {"ordre des jeux", "<root>" + Groupe("C", 3) + Groupe("B", 2) + "</root>", true, {"B", "C"}, {"B=77", "C=77"}, {1, 77, 1, 77}},
        {"deux jeux d'un nom", "<root>" + Groupe("A", 5) + "</root>", true, {"A"}, {"A=77"}, {77, 1, 1, 1}},
        {"groupes sans jeu", "<root>" + Groupe("Z", 9) + "<autre nom=\"Y\"/></root>", true, {}, {""}, {1, 1, 1, 1}},
        {"annulation", "<root>" + Groupe("B", 2) + "</root>", false, {"B"}, {}, {1, 2, 1, 1}},
        {"élément de tout nom", "<root><x nom=\"B\"><Integer nom=\"Nombre\" val=\"4\"/></x></root>", true, {"B"}, {"B=77"}, {1, 77, 1, 1}},
        {"déclaration d'un autre codage", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root>" + Groupe("C", 6) + "</root>", true,
         {"C"}, {"C=77"}, {1, 1, 1, 77}},
    };
    for (const Cas& c : cas) {
        // The second A is there to show that a group stops at the first set of its name: its
        // Nombre must remain 1 in every case.
        QList<TOptionsWrapper*> jeux{NewObject<TJeuOptionsDynEssai>(QStringLiteral("A")), NewObject<TJeuOptionsDynEssai>(QStringLiteral("B")),
                                     NewObject<TJeuOptionsDynEssai>(QStringLiteral("A")), NewObject<TJeuOptionsDynEssai>(QStringLiteral("C"))};
        // g now owns the sets; jeux is a list of the same pointers, readable only while g lives,
        // which covers the checks on the values below.
        const std::unique_ptr<TGestionOptionsDynamiques, FreeObjectDeleter> g(NewObject<TGestionOptionsDynamiques>(Serveur.get(), jeux));
        // A new service for each case starts with an empty Envois.
        Serveur->Service = NewObject<TServiceOptionsDynEssai>();
        Serveur->Service->Flux = c.flux;
        Editeur->Confirmer = c.confirmer;
        g->ChargerOptionsServeur();
        EXPECT_EQ(Editeur->Titre, QStringLiteral("Options dynamique du serveur")) << c.nom;
        EXPECT_EQ(Editeur->Montres, c.montres) << c.nom;
        if (c.envoyes.isEmpty()) {
            EXPECT_TRUE(Serveur->Service->Envois.isEmpty()) << c.nom;
        } else {
            ASSERT_EQ(Serveur->Service->Envois.size(), 1) << c.nom;
            const QStringList groupes = Groupes(Serveur->Service->Envois[0]);
            // Groupes returns an empty list for a root without groups, so the one-empty-string
            // marker is converted before comparing.
            EXPECT_EQ(groupes, c.envoyes == QStringList{""} ? QStringList() : c.envoyes) << c.nom;
            EXPECT_EQ(Serveur->Service->Sauver, QStringList{"B"}) << c.nom;
            EXPECT_EQ(Serveur->Service->Supprimer, QStringList{"B.xml"}) << c.nom;
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<TJeuOptionsDynEssai*>(jeux[i])->Nombre, c.valeurs[i]) << c.nom << " jeu " << i;
    }
}

// A text that does not parse, or that asks for a document type, entities or outside files, is
// refused before any set is touched: nothing is shown, nothing goes back.
TEST_F(OptionsDynamiques, AnUnreadableOrHostileTextIsRefusedAndNothingIsSent)
{
    // Each entity repeats the previous one ten times, from b to g, so &g; would expand to a
    // million copies of a. The refusal has to come from the document type itself, before any
    // expansion.
    const QString rires = "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY a \"hahahahahahahahahaha\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                          "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]>"
                          "<root><optionsdyn nom=\"A\"><String nom=\"Texte\">&g;</String></optionsdyn></root>";
    struct Cas { const char* nom; QString flux; const char* message; };
    // The text holding only a declaration becomes empty once the declaration is stripped, so it
    // must fail like the empty text. The document type cases expect the word DOCTYPE in the
    // message, which shows what caused the refusal.
    const Cas cas[] = {
        {"vide", "", "Les options dynamiques reçues du serveur sont illisibles"},
        {"pas du XML", "pas du XML", "illisibles"},
        {"tronqué", "<root>" + Groupe("A", 5), "illisibles"},
        {"seulement une déclaration", "<?xml version=\"1.0\"?>", "illisibles"},
        {"entité externe", "<!DOCTYPE root [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><root><optionsdyn nom=\"A\">"
                           "<String nom=\"Texte\">&x;</String></optionsdyn></root>", "DOCTYPE"},
        {"milliard de rires", rires, "DOCTYPE"},
        {"entité non déclarée", "<root><optionsdyn nom=\"A\"><String nom=\"Texte\">&x;</String></optionsdyn></root>", "illisibles"},
    };
    for (const Cas& c : cas) {
        int liberations = 0;
        const std::unique_ptr<TGestionOptionsDynamiques, FreeObjectDeleter> g(
            NewObject<TGestionOptionsDynamiques>(Serveur.get(), QList<TOptionsWrapper*>{NewObject<TJeuOptionsDynEssai>(QStringLiteral("A"), &liberations)}));
        Serveur->Service->Flux = c.flux;
        Editeur->Appels = 0;
        const std::string m = MessageDe([&] { g->ChargerOptionsServeur(); });
        // MessageDe puts the exception's class name before its message, so finding the prefix at
        // position 0 checks the type raised.
        EXPECT_EQ(m.rfind("EExceptionOptionsDynamiques: ", 0), 0u) << c.nom << ": " << m;
        EXPECT_NE(m.find(c.message), std::string::npos) << c.nom << ": " << m;
        // The text is read before the editor is looked up, so a refused text must leave the editor
        // uncalled.
        EXPECT_EQ(Editeur->Appels, 0) << c.nom;
        EXPECT_TRUE(Serveur->Service->Envois.isEmpty()) << c.nom;
        // The set still belongs to g, which survives the exception; its defaults show that parsing
        // failed before any group was loaded.
        const auto* jeu = static_cast<TJeuOptionsDynEssai*>(g->FOptionsWrapper[0]);
        EXPECT_EQ(jeu->Texte, QStringLiteral("défaut")) << c.nom;
        EXPECT_EQ(jeu->Nombre, 1) << c.nom;
    }
    // a group whose value has another type: its error, the set unchanged, nothing sent
    const std::unique_ptr<TGestionOptionsDynamiques, FreeObjectDeleter> g(
        NewObject<TGestionOptionsDynamiques>(Serveur.get(), QList<TOptionsWrapper*>{NewObject<TJeuOptionsDynEssai>(QStringLiteral("A"))}));
    // The text is well formed, so it passes the parser; the error arises when the group is loaded,
    // because Nombre is bound as an integer and arrives as a String element. It is not converted
    // to EExceptionOptionsDynamiques, hence the search for the original wording.
    Serveur->Service->Flux = "<root><optionsdyn nom=\"A\"><String nom=\"Nombre\">x</String></optionsdyn></root>";
    EXPECT_NE(MessageDe([&] { g->ChargerOptionsServeur(); }).find("Type mismatch"), std::string::npos);
    EXPECT_EQ(static_cast<TJeuOptionsDynEssai*>(g->FOptionsWrapper[0])->Nombre, 1);
    EXPECT_TRUE(Serveur->Service->Envois.isEmpty());
}

// The main window's command acts only for a reachable server that unlocks, and frees its editor
// also when the exchange fails.
TEST_F(OptionsDynamiques, TheCommandRunsOnlyForAReachableUnlockedServer)
{
    Serveur->Service->Flux = "<root>" + Groupe("A", 5) + "</root>";
    // Each condition is switched off in turn while the other holds. Creations staying at 0 shows
    // that the command stopped before asking for the option sets.
    Serveur->Accessible = false;
    ExecuterOptionsDebugServeur(Serveur.get());
    Serveur->Accessible = true;
    Serveur->Deverrouillable = false;
    ExecuterOptionsDebugServeur(Serveur.get());
    EXPECT_EQ(Serveur->Creations, 0);
    EXPECT_EQ(Editeur->Appels, 0);

    // With both conditions met, the exchange takes place once and its set is freed before the
    // command returns.
    Serveur->Deverrouillable = true;
    ExecuterOptionsDebugServeur(Serveur.get());
    EXPECT_EQ(Serveur->Creations, 1);
    EXPECT_EQ(Serveur->Liberations, 1);
    ASSERT_EQ(Serveur->Service->Envois.size(), 1);
    EXPECT_EQ(Groupes(Serveur->Service->Envois[0]), QStringList{"A=77"});

    // a server without the service
    Serveur->Service = nullptr;
    // The lookup of the service throws after the sets were created; the owning pointer frees them
    // as the exception passes, which brings Liberations to 2.
    EXPECT_EQ(MessageDe([&] { ExecuterOptionsDebugServeur(Serveur.get()); }),
              "EProxyNonRecense_GraveNePasIgnorer: Service non recensé {D2717159-AA7F-4608-873E-FE5CB836054A}");
    EXPECT_EQ(Serveur->Liberations, 2);
}

// Without an editor registered the command says so, sends nothing and frees its sets.
TEST(OptionsDynamiquesSansEditeur, TheCommandSaysTheEditorIsMissingAndSendsNothing)
{
    // Built by hand because the OptionsDynamiques fixture would register an editor.
    const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
    const std::unique_ptr<TServeurOptionsDynEssai, FreeObjectDeleter> serveur(NewObject<TServeurOptionsDynEssai>(
        nullptr, 0, QString(), nullptr, nullptr, console.Get(), nullptr, false, QString(), QString(),
        TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
    serveur->Service = NewObject<TServiceOptionsDynEssai>();
    // The text is valid, so reading succeeds and the missing editor is the only thing left to
    // fail.
    serveur->Service->Flux = QStringLiteral("<root><optionsdyn nom=\"A\"><Integer nom=\"Nombre\" val=\"5\"/></optionsdyn></root>");
    const std::string m = MessageDe([&] { ExecuterOptionsDebugServeur(serveur.get()); });
    EXPECT_NE(m.find("L'éditeur des options n'est pas disponible."), std::string::npos) << m;
    EXPECT_TRUE(serveur->Service->Envois.isEmpty());
    EXPECT_EQ(serveur->Creations, 1);
    // One set created and one freed: the exception does not leak it.
    EXPECT_EQ(serveur->Liberations, 1);
}

// The data server's four sets, in their order, and the text of all of them from their defaults.
TEST(OptionsDynamiquesAS, FourSetsInOrder)
{
    // The sets come back as raw pointers owned by this test, which frees them once the comparisons
    // that use them are done.
    const QList<TOptionsWrapper*> jeux = CreerWrappersOptionsDynamiquesAS();
    QStringList noms;
    for (TOptionsWrapper* w : jeux) noms << w->FNomOptions;
    const QString flux = FluxXMLOptionsDynamiques(jeux, true);
    // read back into the same sets: every group finds its set
    EXPECT_EQ(LireFluxXMLOptionsDynamiques(flux, jeux), jeux);
    for (TOptionsWrapper* w : jeux) FreeObject(w);
    EXPECT_EQ(noms.size(), 4);
    // Converting to a QSet drops duplicates, so equal sizes mean that the names are distinct.
    EXPECT_EQ(noms.size(), QSet<QString>(noms.begin(), noms.end()).size());
}
