// The choosers and result dialogs offscreen, over the real sessions service: choosing, editing,
// the address check, the testers, the results dialog's search button and locked line, the
// proposals; and no outside name becoming markup.
#include "configuration/ecrans/EcransConfigHttpEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QLineEdit>
#include <QTest>

#include <QFile>

using namespace EssaiEcransConfigHttp;

// Dialog tests here share one shape: the handler given to Pendant is registered before the chooser
// is called, acts on the open dialog and must close it, and the locals it fills are checked after
// the chooser has returned. Other tests build a content directly and pass a null list.
class ChoixConfigHttp : public EcransConfigHttp
{
};
using G = TypeGenreConfigProxyClientsHttp;
using E = TypeEtatTestConfigClientsHttp;

namespace {

// A proxy name that is itself a complete HTML link. A proposal must show it escaped, while a
// result cell must return it unchanged.
const char* const ProxyPiege = "<a href=\"ConfHtml\">x</a>";

// Takes ownership of a content fresh from NewObject, so that a test which uses it without a dialog
// releases it through FreeObjectDeleter, even when an ASSERT leaves early.
template <typename T>
std::unique_ptr<T, FreeObjectDeleter> Contenu(T* A)
{
    return std::unique_ptr<T, FreeObjectDeleter>(A);
}

}   // namespace

TEST_F(ChoixConfigHttp, TheProxyChooserOpensOnTheCurrentProxyAndItsEmptyEntryRemovesIt)
{
    FSessions->AjouterProxyConnu(Qs("a.lan:3128"));
    FSessions->AjouterProxyConnu(Qs("b.lan:8080"));
    // Stored in capitals while the known entry is in small letters. The lines are 0 empty, 1
    // a.lan:3128 and 2 b.lan:8080, so the opening selection is {2} only if LignesDe ignores case.
    FSessions->SetProxyHttpsVelloria(Qs("B.LAN:8080"));
    FSessions->SetProxyHttpVelloria(Qs("a.lan:3128"));
    TypeLignesSelec choisies;
    QStringList premiere;
    Pendant<TVWSelec>([&](TVWSelec* D) {
        choisies = D->Liste()->GetLignesChoisies();
        premiere.append(D->Liste()->GetContenu()->GetTexteCellule(D->Liste(), 0, 0));
        EXPECT_EQ(D->BoutonCustom->text(), Qs("Tester"));
        D->Liste()->SetLignesChoisies({0});
        D->BoutonValiderClick();
    });
    EXPECT_TRUE(ChoisirProxyConfigHttp(FSessions.Get(), nullptr, true, nullptr));
    EXPECT_EQ(choisies, TypeLignesSelec{2}) << "letter case ignored";
    EXPECT_EQ(premiere, QStringList{Qs("(pas de serveur proxy)")});
    EXPECT_TRUE(FSessions->GetProxyHttpsVelloria().isEmpty());
    EXPECT_EQ(FSessions->GetProxyHttpVelloria(), Qs("a.lan:3128")) << "the other scheme kept";
}

TEST_F(ChoixConfigHttp, EditingAKnownEntryTrimsRenamesOrChangesNothing)
{
    FSessions->AjouterProxyConnu(Qs("a.lan:3128"));
    auto c = Contenu(NewObject<TContenuSelecProxy>(FSessions.Get(), nullptr, false));
    ASSERT_EQ(c->Lignes(), (QStringList{QString(), Qs("a.lan:3128")}));
    EXPECT_TRUE(c->EstLectureSeule(nullptr, 0, 0)) << "the empty entry is neither edited nor deleted";
    // The rows run in order on the same content, so Connus is the list left by that row and all
    // those before it: the third turns a.lan:3128 into c.lan:1, and the fourth adds d.lan:2 beside
    // it. Ligne -1 is the creation line.
    const struct
    {
        int32_t Ligne;
        const char* Texte;
        bool Change;
        QStringList Connus;
        const char* Courant;
    } cas[] = {
        {1, "a.lan:3128", true, {Qs("a.lan:3128")}, "a.lan:3128"},     // the same text: nothing renamed
        {1, "   ", false, {Qs("a.lan:3128")}, "a.lan:3128"},           // empty once trimmed
        {1, "  c.lan:1 ", true, {Qs("c.lan:1")}, "c.lan:1"},           // trimmed, and the current value
        {-1, "d.lan:2", true, {Qs("c.lan:1"), Qs("d.lan:2")}, "d.lan:2"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Texte);
        const QStringList avant = FSessions->GetTabProxiesConnus();
        // Entering the same text still returns true, because the line becomes the current value
        // even though the known list stays as it was. A blank entry returns false and leaves
        // Courant at the value of the row before.
        EXPECT_EQ(c->AppliquerSaisie(k.Ligne, Qs(k.Texte)), k.Change);
        EXPECT_EQ(FSessions->GetTabProxiesConnus(), k.Connus);
        EXPECT_EQ(c->Courant(), Qs(k.Courant));
        if (!k.Change) {
            EXPECT_EQ(FSessions->GetTabProxiesConnus(), avant);
        }
    }
    EXPECT_TRUE(c->Supprimer(nullptr, {1}));
    EXPECT_EQ(FSessions->GetTabProxiesConnus(), QStringList{Qs("d.lan:2")});
}

TEST_F(ChoixConfigHttp, AddressesMustBeWellFormedUrls)
{
    // Accepte and Message are separate because there are two ways to refuse: a malformed address
    // reports a message, while a blank entry is dropped silently as if abandoned.
    const struct
    {
        const char* Texte;
        bool Accepte;
        bool Message;
    } cas[] = {
        {"www.exemple.fr", false, true},   // no scheme
        {"ftp://exemple.fr/", false, true},
        {"https://", false, true},
        {"   ", false, false},
        {"https://www.exemple.fr/", true, false},
        {"http://127.0.0.1:8080/proxy.pac", true, false},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Texte);
        FMessages->Messages.clear();
        // The accepted rows add up in the same FSessions, so sizes are compared with those taken
        // just before the entry and not with fixed numbers.
        const QStringList tests = FSessions->GetTabUrlTest();
        const QStringList scripts = FSessions->GetTabUrlConfigProxiesConnues();
        // Both contents return true from AdresseExigee, so one table checks the same rule for test
        // addresses and for configuration addresses. They are rebuilt for each row so that no
        // earlier entry stays in them.
        auto r = Contenu(NewObject<TContenuSelecResultat>(FSessions.Get(), TypeTabResultatsTestsConfigClientsHttp{}));
        auto u = Contenu(NewObject<TContenuSelecUrlConfig>(FSessions.Get(), nullptr));
        EXPECT_EQ(r->AppliquerSaisie(-1, Qs(k.Texte)), k.Accepte);
        EXPECT_EQ(u->AppliquerSaisie(-1, Qs(k.Texte)), k.Accepte);
        EXPECT_EQ(FSessions->GetTabUrlTest().size(), tests.size() + (k.Accepte ? 1 : 0));
        EXPECT_EQ(FSessions->GetTabUrlConfigProxiesConnues().size(), scripts.size() + (k.Accepte ? 1 : 0));
        if (k.Message) {
            // The message quotes the trimmed text. Using value(0) gives an empty string when no
            // message came, so the comparison fails cleanly instead of reading past the end.
            EXPECT_EQ(FMessages->Messages.value(0),
                      Qs("\"%1\" n'est pas une adresse bien formée.").arg(Qs(k.Texte).trimmed()));
        } else {
            EXPECT_TRUE(FMessages->Messages.isEmpty());
        }
        if (k.Accepte) {
            EXPECT_EQ(u->Courant(), Qs(k.Texte));
        }
    }
}

TEST_F(ChoixConfigHttp, TheExceptionsChooserSelectsEveryCurrentExceptionAndTakesAllChosenLines)
{
    FSessions->SetTabExceptionsProxiesVelloria({Qs("LOCALHOST"), Qs("<local>")});
    TypeLignesSelec choisies;
    QStringList lignes;
    Pendant<TVWSelec>([&](TVWSelec* D) {
        choisies = D->Liste()->GetLignesChoisies();
        auto* c = dynamic_cast<TContenuSelecException*>(D->Liste()->GetContenu());
        ASSERT_TRUE(c);
        lignes = c->Lignes();
        D->Liste()->SetLignesChoisies({0, 1});
        D->BoutonValiderClick();
    });
    EXPECT_TRUE(ChoisirExceptionsConfigHttp(FSessions.Get(), nullptr));
    ASSERT_EQ(lignes, (QStringList{Qs("<local>"), Qs("127.0.0.1"), Qs("localhost")}));
    EXPECT_EQ(choisies, (TypeLignesSelec{0, 2}));
    EXPECT_EQ(FSessions->GetTabExceptionsProxiesVelloria(), (QStringList{Qs("<local>"), Qs("127.0.0.1")}));
}

TEST_F(ChoixConfigHttp, TheTesterRunsOnlyOnOneChosenLine)
{
    FSessions->AjouterProxyConnu(Qs("a.lan:3128"));
    FSessions->AjouterProxyConnu(Qs("b.lan:8080"));
    FSessions->Resultats = {Resultat("https://a.fr/", E::etcSucces)};
    QString caption;
    Pendant<TVWSelec>([&](TVWSelec* D) {
        D->Liste()->SetLignesChoisies({1, 2});
        D->BoutonCustomClick();
        EXPECT_TRUE(FSessions->ProxiesTestes.isEmpty()) << "two lines: nothing";
        D->Liste()->SetLignesChoisies({0});
        // the results dialog opens over this one
        Pendant<TVWSelecAvecMeilleureConfiguration>([&](TVWSelecAvecMeilleureConfiguration* R) {
            caption = R->windowTitle();
            EXPECT_TRUE(R->BoutonCustom->isHidden());
            R->Fermer(TVWSelec::cResultatAnnule);
        });
        // The inner handler has to be registered before this click, since the click itself opens
        // the results dialog. The chooser is then cancelled, so it returns false although a test
        // ran.
        D->BoutonCustomClick();
        D->Fermer(TVWSelec::cResultatAnnule);
    });
    EXPECT_FALSE(ChoisirProxyConfigHttp(FSessions.Get(), nullptr, false, nullptr));
    // A list holding one empty string differs from an empty list: it proves that exactly one test
    // ran, and that it ran with no proxy.
    EXPECT_EQ(FSessions->ProxiesTestes, QStringList{QString()}) << "the empty entry: no proxy";
    EXPECT_EQ(caption, Qs("Test sans passer par un serveur proxy"));
}

TEST_F(ChoixConfigHttp, TheResultsDialogOffersTheSearchOnlyWhenAskedAndAnswersItsButton)
{
    const TypeTabResultatsTestsConfigClientsHttp resultats = {
        Resultat("https://www.velloria-works.fr/", E::etcErreurComm, "", "Hôte introuvable"),
        Resultat("https://www.debian.org/", E::etcSucces, "proxy.lan:3128")};
    for (const bool chercher : {false, true}) {
        SCOPED_TRACE(chercher);
        QStringList cellules;
        // Starts at true, the opposite of the expected value, so that the check below also fails
        // if the handler never ran.
        bool colonneProxy = true;
        Pendant<TVWSelecAvecMeilleureConfiguration>([&](TVWSelecAvecMeilleureConfiguration* R) {
            EXPECT_EQ(R->BoutonCustom->isHidden(), !chercher);
            colonneProxy = R->Liste()->EstColonneVisible(3);
            auto* c = R->Liste()->GetContenu();
            // The lines follow the configuration's test addresses, not the order of the results,
            // so the line is looked up by its address. Its cells then show that the result was
            // matched to it.
            const int32_t debian = FSessions->GetTabUrlTest().indexOf(Qs("https://www.debian.org/"));
            for (int32_t col = 0; col < 4; ++col) cellules.append(c->GetTexteCellule(R->Liste(), col, debian));
            EXPECT_TRUE(c->EstLectureSeule(R->Liste(), 0, 0)) << "the built-in address";
            EXPECT_FALSE(c->EstLectureSeule(R->Liste(), 0, debian));
            if (chercher) R->BoutonCustomClick();
            else R->BoutonFermerClick();
        });
        // Passes 2 or 0, neither of which contains OptionResultatsColonneProxy (1). The proxy
        // column therefore stays hidden in both passes, though the content still answers for
        // column 3.
        const bool r = AfficherResultats(FSessions.Get(), Qs("Test"), resultats,
                                         chercher ? OptionResultatsChercherMeilleure : 0);
        EXPECT_EQ(r, chercher);
        EXPECT_FALSE(colonneProxy) << "option bit 0 not given";
        EXPECT_EQ(cellules, (QStringList{Qs("https://www.debian.org/"), Qs("Succès"), QString(), Qs("proxy.lan:3128")}));
    }
}

TEST_F(ChoixConfigHttp, ShiftCtrlUnlocksTheBuiltInAddressAndOpensTheLinesAutoProxyTraces)
{
    TypeResultatTestConfigClientsHttp r = Resultat("https://www.velloria-works.fr/", E::etcErreurComm);
    r.TracesAutoProxy = Qs("Appel au service AutoProxy…\nAdresse évaluée : https://www.velloria-works.fr/");
    auto c = Contenu(NewObject<TContenuSelecResultat>(FSessions.Get(), TypeTabResultatsTestsConfigClientsHttp{r}));
    EXPECT_TRUE(c->EstLectureSeule(nullptr, 0, 0));
    QStringList ouverts;
    TContenuSelecResultat::DefinirOuvertureFichier([&](const QString& F) { ouverts.append(F); });
    TContenuSelecResultat::DefinirModificateurs([] { return Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier); });
    TContenuSelecTextesConfigHttp::DefinirSaisie([](TListeSelec*, int32_t, int32_t, QString&) {
        ADD_FAILURE() << "no entry with Shift+Ctrl";
        return false;
    });
    EXPECT_FALSE(c->EstLectureSeule(nullptr, 0, 0));
    int32_t ligne = 0;
    // Editer returns false because opening the traces changes nothing in the list. The line is
    // passed by reference, hence the variable.
    EXPECT_FALSE(c->Editer(nullptr, TypeModeEditionSelec::cEditSelecCellule, 0, ligne));
    ASSERT_EQ(ouverts.size(), 1);
    QFile f(ouverts[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), r.TracesAutoProxy);
    EXPECT_TRUE(ouverts[0].endsWith(Qs("/TracesAutoProxy.log")));
    // a line without traces opens nothing
    ligne = 1;
    EXPECT_FALSE(c->Editer(nullptr, TypeModeEditionSelec::cEditSelecCellule, 0, ligne));
    EXPECT_EQ(ouverts.size(), 1);
}

TEST_F(ChoixConfigHttp, OutsideNamesAreTextInTheProposalsAndTheResults)
{
    TypePropositionModifConfigClientsHttp p;
    p.GenreConfigProxy = G::gcpConfigVelloria;
    p.ProxyHttpVelloria = Qs(ProxyPiege);
    p.TabExceptionsProxiesVelloria = {Qs("<b>gras</b>"), Qs("a&b")};
    TypePropositionModifConfigClientsHttp u;
    u.GenreConfigProxy = G::gcpUrlConfig;
    // The quote and the bracket would close an attribute and its tag if the address were inserted
    // raw.
    u.UrlConfigProxies = Qs("http://x/\"><a href=\"ConfHtml\">y</a>");
    for (const auto& prop : {p, u}) {
        const QString html = HtmlPropositionModifConfigClientsHttp(prop);
        EXPECT_FALSE(html.contains(Qs("<a"))) << html.toStdString();
        EXPECT_FALSE(html.contains(Qs("<b>gras"))) << html.toStdString();
        // Both forms pass because a quote in element text may be left as it is. The brackets are
        // what must be escaped.
        EXPECT_TRUE(html.contains(Qs("&lt;a href=&quot;ConfHtml&quot;&gt;")) || html.contains(Qs("&lt;a href=\"ConfHtml\"&gt;")))
            << html.toStdString();
    }
    const QString h = HtmlPropositionModifConfigClientsHttp(p);
    EXPECT_TRUE(h.startsWith(Qs("<b>Utiliser des paramètres personnalisés</b><br/><table><tr><td>Pour les connexions HTTP :</td><td>")));
    EXPECT_TRUE(h.contains(Qs("<td>(pas de serveur proxy)</td>"))) << "the empty HTTPS proxy";
    TypePropositionModifConfigClientsHttp w;
    w.GenreConfigProxy = G::gcpWpad;
    EXPECT_EQ(HtmlPropositionModifConfigClientsHttp(w),
              Qs("<b>Détecter automatiquement les paramètres (Protocole WPAD, peut être très lent)</b>"));

    // the results: plain cells, the name as it came
    auto r = Contenu(NewObject<TContenuSelecResultat>(
        FSessions.Get(), TypeTabResultatsTestsConfigClientsHttp{Resultat("https://www.velloria-works.fr/", E::etcSucces, ProxyPiege)}));
    TypeOptionsAffichageCellule o;
    r->GetOptionsAffichageCellule(nullptr, 3, 0, o);
    // The cell returns the name unescaped, so it must be displayed as plain text. Turning HTML on
    // for this column would make the name a live link.
    EXPECT_FALSE(o.FAfficherEnHtml);
    EXPECT_EQ(r->GetTexteCellule(nullptr, 3, 0), Qs(ProxyPiege));
}

TEST_F(ChoixConfigHttp, TheProposalsDialogOpensOnTheFirstAndAppliesTheChosenOne)
{
    TypePropositionModifConfigClientsHttp a;
    a.GenreConfigProxy = G::gcpConfigSysteme;
    TypePropositionModifConfigClientsHttp b;
    b.GenreConfigProxy = G::gcpUrlConfig;
    b.UrlConfigProxies = Qs("http://wpad.lan/wpad.dat");
    // Starts from a kind that neither proposal carries, so the final values can only come from
    // applying the second one.
    FSessions->SetGenreConfigProxy(G::gcpWpad);
    TypeLignesSelec initiales;
    Pendant<TVWSelec>([&](TVWSelec* D) {
        EXPECT_EQ(D->windowTitle(), Qs("Modifications suggérées"));
        initiales = D->Liste()->GetLignesChoisies();
        D->Liste()->SetLignesChoisies({1});
        D->BoutonValiderClick();
    });
    EXPECT_TRUE(AfficherPropositions(FSessions.Get(), {a, b}));
    EXPECT_EQ(initiales, TypeLignesSelec{0});
    EXPECT_EQ(FSessions->GetGenreConfigProxy(), G::gcpUrlConfig);
    EXPECT_EQ(FSessions->GetUrlConfigProxies(), Qs("http://wpad.lan/wpad.dat"));
}

TEST_F(ChoixConfigHttp, TheCreationLineOpensTheInPlaceEntryAndTheNewProxyBecomesTheChoice)
{
    FSessions->AjouterProxyConnu(Qs("a.lan:3128"));
    QString saisi;
    QStringList lignes;
    Pendant<TVWSelec>([&](TVWSelec* D) {
        // the entry opens in the creation line's cell: typed, then Enter
        QTimer::singleShot(50, D, [&] {
            auto* e = qobject_cast<QLineEdit*>(EditeurEnPlaceOuvert());
            // With no editor open, saisi stays empty, and the check on it after the dialog reports
            // the cause.
            if (!e) return;
            e->setText(Qs("  nouveau.lan:8080 "));
            saisi = e->text();
            QTest::keyClick(e, Qt::Key_Return);
        });
        EXPECT_TRUE(D->Liste()->CreerDepuisLigneNouveau(0, {}, true));
        lignes = dynamic_cast<TContenuSelecProxy*>(D->Liste()->GetContenu())->Lignes();
        // Validates without choosing a line: the created text became the current value and the
        // refilled list selected it, so it is what gets stored, trimmed.
        D->BoutonValiderClick();
    });
    EXPECT_TRUE(ChoisirProxyConfigHttp(FSessions.Get(), nullptr, false, nullptr));
    EXPECT_FALSE(saisi.isEmpty()) << "no in-place entry opened";
    EXPECT_EQ(lignes, (QStringList{QString(), Qs("a.lan:3128"), Qs("nouveau.lan:8080")}));
    EXPECT_EQ(FSessions->GetProxyHttpVelloria(), Qs("nouveau.lan:8080")) << "the new text is the current value";
}

TEST_F(ChoixConfigHttp, TheAddressTesterShowsItsResultsWithTheProxyColumn)
{
    FSessions->AjouterUrlConfigProxiesConnue(Qs("http://wpad.lan/wpad.dat"));
    FSessions->Resultats = {Resultat("https://www.velloria-works.fr/", E::etcSucces, "p.lan:3128")};
    QString caption;
    bool colonneProxy = false;
    Pendant<TVWSelec>([&](TVWSelec* D) {
        D->Liste()->SetLignesChoisies({0});
        Pendant<TVWSelecAvecMeilleureConfiguration>([&](TVWSelecAvecMeilleureConfiguration* R) {
            caption = R->windowTitle();
            // The proxy column is shown here, where the chooser of a fixed proxy has no such need:
            // with an automatic address the proxy may differ from one result to another.
            colonneProxy = R->Liste()->EstColonneVisible(3);
            R->Fermer(TVWSelec::cResultatAnnule);
        });
        D->BoutonCustomClick();
        D->Fermer(TVWSelec::cResultatAnnule);
    });
    ChoisirUrlConfigHttp(FSessions.Get(), nullptr, nullptr);
    EXPECT_EQ(FSessions->UrlsTestees, QStringList{Qs("http://wpad.lan/wpad.dat")});
    EXPECT_EQ(caption, Qs("Test de l'adresse de configuration automatique http://wpad.lan/wpad.dat"));
    EXPECT_TRUE(colonneProxy);
}

TEST_F(ChoixConfigHttp, AClickOnTheCreationLineOpensTheEntry)
{
    bool ouvert = false;
    Pendant<TVWSelec>([&](TVWSelec* D) {
        QTimer::singleShot(50, D, [&] {
            auto* e = qobject_cast<QLineEdit*>(EditeurEnPlaceOuvert());
            ouvert = e != nullptr;
            if (e) QTest::keyClick(e, Qt::Key_Escape);
        });
        TListeSelec* L = D->Liste();
        // Content line -1 is the creation line. Column and line are converted to the list's own
        // coordinates before the cell's rectangle is asked for, and the click lands in its centre.
        const TRect r = L->ListeChoix->CellRect(L->ColonneContenuEnColonneListe(0), L->LigneContenuEnLigneListe(-1));
        QTest::mouseClick(L->ListeChoix->Liste(), Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        D->Fermer(TVWSelec::cResultatAnnule);
    });
    ChoisirProxyConfigHttp(FSessions.Get(), nullptr, false, nullptr);
    EXPECT_TRUE(ouvert);
}
