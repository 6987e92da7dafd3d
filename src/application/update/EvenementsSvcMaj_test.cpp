// The update service's journal events: their XML form, their texts, and the allow-list by which
// a page from another process re-creates them.
#include "application/update/EvenementsSvcMaj.h"
#include "application/update/ErreursSvcMaj.h"
#include "serialisation/xml/XMLUtils.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// AAttributs is pasted into the element as XML source, so a case must escape its own values:
// `&lt;p&gt;` in a table is read as <p>. Both arguments go in through a single arg call, so a
// percent sign in one is not taken for a place to fill.
TNoeudDOM Entree(const QString& AClasse, const QString& AAttributs)
{
    // A second call replaces the document behind any node handed out earlier. Use the node at
    // once, as Lire does by passing it straight to the factory, and never hold two of them side by
    // side.
    static TDocumentDOM d;   // kept: the nodes refer to it
    d = TDocumentDOM::Charger(QStringLiteral("<EVENT metainfo=\"%1\" %2/>").arg(AClasse, AAttributs).toUtf8());
    return d.DocumentElement();
}

// Goes through the same factory a journal page uses, so it gives null for a class outside the
// allow-list or for an attribute that does not read. Callers must test the result before using it.
RefPtr<IEvenementJournal> Lire(const QString& AClasse, const QString& AAttributs)
{
    return CreerEvenementSvcMaj(Entree(AClasse, AAttributs));
}

// The marker returned for a null event keeps two outcomes apart: no object at all, and an object
// whose text is empty, as for TEvenementRelServNT with statut="Autre". Without it, both would
// compare equal to "".
QString Texte(const QString& AClasse, const QString& AAttributs)
{
    const RefPtr<IEvenementJournal> e = Lire(AClasse, AAttributs);
    return e ? e->GetTexte() : QStringLiteral("<rien>");
}

// The root is named EVENT so that the text written can be compared directly with the element that
// Entree builds. The event is only borrowed; the caller's RefPtr must keep it alive during the
// call.
QString Ecrit(IEvenementJournal* AEvenement)
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("EVENT"));
    TFSSerialisationXml::SerialiserDansXml(d.DocumentElement(), AEvenement);
    return d.DocumentElement().Xml();
}

} // namespace

// Every class read from its attributes and written back: same attributes, in the table's order,
// after "metainfo".
TEST(EvenementsSvcMaj, ChaqueClasseRelueEtReecriteDansLOrdre)
{
    // Each text value is "s-" followed by its own attribute's name, so two attributes swapped
    // while reading or writing show up in the comparison. Numbers are picked for their range: -12
    // needs a signed field, and 4000000000 is above 2147483647, so it survives only in an unsigned
    // 32-bit or a wider one. Booleans stand as "True", the form written back. A class added to the
    // service needs a row here, at its place in the service's list.
    const struct
    {
        const char* Classe;
        const char* Attributs;
    } cas[] = {
        {"TEvenementNouvelleVersion", R"(produit="s-produit" version="s-version")"},
        {"TEvenementServeurOccupe", R"(produit="s-produit")"},
        {"TEvenementFinInstallation", R"(produit="s-produit" chemin="s-chemin")"},
        {"TEvenementRelServNT", R"(servNT="s-servNT" message="s-message" statut="SRSW_Exception" raisonarret="-12")"},
        {"TEvenementStopNT", R"(servNT="s-servNT")"},
        {"TEvenementEchecServiceNT", R"(servNT="s-servNT" message="s-message" statut="SEASW_ArretLongEnCours")"},
        {"TEvenementRelanProc", R"(processus="s-processus")"},
        {"TEvenementPathProcessus", R"(processus="s-processus")"},
        {"TEvenementFichierNonSigne", R"(produit="s-produit")"},
        {"TEvenementInstChang", R"(produit="s-produit")"},
        {"TEvenementKillProc", R"(processus="s-processus")"},
        {"TEvenementEchecKillProc", R"(processus="s-processus" exitCode="4000000000")"},
        {"TEvenementDebutInst", R"(produitTelecharge="s-produitTelecharge" cheminInstalle="s-cheminInstalle" param="s-param")"},
        {"TEvenementArretApp", R"(nomApplication="s-nomApplication")"},
        {"TEvenementErrImp", R"(erreurProc="4000000000")"},
        {"TEvenementErrPre", R"(stringErreur="s-stringErreur")"},
        {"TEvenementTimeOut", R"(timeOut="4000000000")"},
        {"TEvenementEnreProd", R"(produit="s-produit")"},
        {"TEvenementErrConnex", R"(produit="s-produit")"},
        {"TEvenementErrNamedPipeMess", R"(message="s-message")"},
        {"TEvenementErrNamedPipe", R"(produit="s-produit" processInfo="s-processInfo")"},
        {"TEvenementChangOpt", R"(produit="s-produit" majAuto="True" heureFixe="True" horaire="-12")"},
        {"TEvenementMeillVers", R"(version="s-version" produit="s-produit")"},
        {"TEvenementTraceInfo", R"(produit="s-produit" version="s-version")"},
        {"TEvenementVersionExacte", R"(version="s-version" produit="s-produit")"},
        {"TEvenementFinTele", R"(produit="s-produit")"},
        {"TEvenementDebTel", R"(produit="s-produit" url="s-url")"},
        {"TEvenementClean", R"(produit="s-produit")"},
        {"TEvenementErrTele", R"(produit="s-produit" message="s-message")"},
        {"TEvenementPertInter", R"()"},
        {"TEvenementErrHttp", R"(status="s-status")"},
        {"TEvenementErrConnecWinHttp", R"(codeErreur="-12")"},
        {"TEvenementErrConnecWinHttpV2", R"(messageerreurhttp="s-messageerreurhttp")"},
        {"TEvenementErrSoapServeur", R"(message="s-message" produit="s-produit")"},
        {"TEvenementInterOK", R"()"},
        {"TEvenementDegradationProtocole", R"()"},
        {"TEvenementChangProx", R"()"},
        {"TEvenementDemarrage", R"()"},
        {"TEvenementEnreNouvInstProd", R"(produit="s-produit")"},
        {"TEvenementEnreMajProd", R"(produit="s-produit")"},
        {"TEvenementEffacTele", R"(chemin="s-chemin")"},
        {"TEvenementFermeture", R"()"},
        {"TEvenementDemInst", R"(produit="s-produit" chemin="s-chemin")"},
        {"TEvenementDemInstReEntrante", R"(produit="s-produit" chemin="s-chemin")"},
        {"TEvenementDossierInaccessible", R"(produit="s-produit" dossier="s-dossier")"},
        {"TEvenementRefusArret", R"(produit="s-produit" message="s-message" chemin="s-chemin")"},
        {"TEvenementErreurTeleIna", R"(StringErreur="s-StringErreur" CheminExe="s-CheminExe")"},
        {"TEvenementErrInstCreatProc", R"(cardinalErreur="4000000000")"},
        {"TEvenementTypeMimeInvalid", R"(produit="s-produit" typeMime="s-typeMime" message="s-message")"},
        {"TEvenementTelechargementLangue", R"(natureevenement="-12" codehttp="s-codehttp" chaineerreur="s-chaineerreur" url="s-url" fichier="s-fichier")"},
        {"TEvenementPlaceDisponibleInsuffisante", R"(produit="s-produit" placelibre="-12" lecteur="s-lecteur")"},
        {"TEvenementRangeAbsent", R"()"},
        {"TEvenementUtilisationCacheTelechargement", R"(exeinstallation="s-exeinstallation" erreur="s-erreur" etape="-12")"},
        {"TEvenementInstallationMajeure", R"(produitmajeur="s-produitmajeur" erreur="s-erreur" chemininstall="s-chemininstall")"},
    };
    // Collects the class names in row order for the comparison after the loop, which is what ties
    // this table to the service's own list.
    QStringList vus;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Classe);
        const RefPtr<IEvenementJournal> e = Lire(QString::fromUtf8(c.Classe), QString::fromUtf8(c.Attributs));
        // Fatal on purpose: the lines below dereference e, so a null event has to end the test
        // here instead of crashing it.
        ASSERT_TRUE(e);
        const RefPtr<IMetaInfoClasse> meta = e->GetMetaInfoClasse();
        // The comparison is on the exact text, so attribute order counts as well as values. The
        // separating space is added only when the row has attributes: TEvenementPertInter must
        // give its metainfo followed directly by "/>", whereas TEvenementClean has one space and
        // then produit.
        EXPECT_EQ(Ecrit(e.Get()).toStdString(),
                  QStringLiteral("<EVENT metainfo=\"%1\"%2/>")
                      .arg(meta->GetNom(), *c.Attributs ? QStringLiteral(" ") + QString::fromUtf8(c.Attributs) : QString())
                      .toStdString());
        vus << QString::fromUtf8(c.Classe);
    }
    // Compares both the names and their order, so a class missing from the table, one too many, or
    // two rows exchanged fails even when each row passed by itself.
    EXPECT_EQ(vus, NomsClassesEvenementsSvcMaj());   // the service's order
}

// A sample of each family of texts, arguments in their places (en dash U+2013 where the service
// writes it, hyphen elsewhere).
TEST(EvenementsSvcMaj, TextesAvecLeursArguments)
{
    // A class has one row per branch of its text. For TEvenementRelServNT, a failure with
    // raisonarret 5 quotes the reason, while 0 says it is unknown. For
    // TEvenementInstallationMajeure, an error gives the failure text, a path without error the
    // success text, and neither gives the request. For TEvenementChangOpt, horaire counts minutes
    // from midnight: 545 is 9 x 60 + 5, shown as 9:05, with the hour unpadded and the minutes on
    // two digits; once majAuto is false, heureFixe and horaire no longer change the text.
    const struct
    {
        // Repeated from row to row where a class has several texts, so the name alone does not
        // identify a case.
        const char* Classe;
        // Text attributes may be left out and the event is still made, as in the
        // TEvenementRelServNT rows without message. Booleans are accepted as "True", "true",
        // "TRUE", "1" and "-1" for yes, and as "False" and "0" for no. An exitCode that is not a
        // number reads as 0 and keeps its event, whereas an unreadable erreurProc, tested further
        // down, refuses the whole object.
        const char* Attributs;
        // An empty string here still demands an object: a refused event would come back from Texte
        // as its marker and fail the row.
        const char* Texte;
    } cas[] = {
        {"TEvenementNouvelleVersion", R"(produit="EDT" version="2.1.0.5")", "EDT \u2013 La nouvelle version 2.1.0.5 est disponible."},
        {"TEvenementFinInstallation", R"(produit="EDT" chemin="/opt/edt")", "EDT \u2013 Mise à jour réussie dans : /opt/edt."},
        {"TEvenementErrNamedPipe", R"(produit="EDT" processInfo="42")", "EDT - processus : 42."},
        {"TEvenementEchecKillProc", R"(processus="edt" exitCode="3")", "edt \u2013 L'arrêt du processus a échoué : 3."},
        {"TEvenementDebutInst", R"(produitTelecharge="EDT" cheminInstalle="/opt" param="-s")", "EDT \u2013 Installation de la mise à jour dans : /opt."},
        {"TEvenementTimeOut", R"(timeOut="30")", "L'installation a échoué : délai dépassé."},
        {"TEvenementMeillVers", R"(version="2.1" produit="EDT")", "EDT \u2013 Vérification de la version disponible : version 2.1."},
        {"TEvenementErrConnecWinHttpV2", R"(messageerreurhttp="délai")", "Connexion internet impossible. Erreur http \"délai\""},
        {"TEvenementErreurTeleIna", R"(StringErreur="E" CheminExe="setup")", "Erreur inattendue lors du téléchargement de setup. Message d'erreur : E"},
        {"TEvenementTypeMimeInvalid", R"(produit="EDT" typeMime="text/html" message="&lt;p&gt;")",
         "EDT \u2013 Type MIME Invalide : text/html  - Contenu de la réponse : <p>"},
        {"TEvenementPlaceDisponibleInsuffisante", R"(produit="EDT" placelibre="12" lecteur="C:")",
         "EDT : Téléchargement annulé - La place disponible sur le lecteur C: est insuffisante (12 Mo restant)"},
        {"TEvenementRefusArret", R"(produit="EDT" message="m" chemin="c")", "EDT - Refus d'installation pour raisons produits : m dans le chemin c"},
        {"TEvenementRelServNT", R"(servNT="S" statut="SRSW_Succes" raisonarret="0")", "Relancement du service Windows S : Opération effectuée avec succès"},
        {"TEvenementRelServNT", R"(servNT="S" statut="SRSW_Echec" raisonarret="5")", "Relancement du service Windows S impossible (raison 5)"},
        {"TEvenementRelServNT", R"(servNT="S" statut="SRSW_Echec" raisonarret="0")", "Echec du relancement du service Windows S (raison inconnue)"},
        {"TEvenementRelServNT", R"(servNT="S" message="M" statut="SRSW_Exception" raisonarret="0")", "Echec du relancement du service Windows S (M)"},
        {"TEvenementRelServNT", R"(servNT="S" statut="SRSW_DemarrageLongEnCours" raisonarret="0")",
         "Relancement du service Windows S : L'opération tarde à être effectuée."},
        {"TEvenementRelServNT", R"(servNT="S" statut="Autre" raisonarret="0")", ""},
        {"TEvenementEchecServiceNT", R"(servNT="S" message="M" statut="SEASW_Echec")", "Echec de l'arrêt du service Windows S : raison inconnue"},
        {"TEvenementEchecServiceNT", R"(servNT="S" message="M" statut="SEASW_Exception")", "Echec de l'arrêt du service Windows S : M"},
        {"TEvenementEchecServiceNT", R"(servNT="S" message="M" statut="")", ""},
        {"TEvenementChangOpt", R"(produit="EDT" majAuto="True" heureFixe="true" horaire="545")", "EDT \u2013 Activation de la mise à jour silencieuse à 9:05."},
        {"TEvenementChangOpt", R"(produit="EDT" majAuto="1" heureFixe="TRUE" horaire="609")", "EDT \u2013 Activation de la mise à jour silencieuse à 10:09."},
        {"TEvenementChangOpt", R"(produit="EDT" majAuto="-1" heureFixe="-1" horaire="600")", "EDT \u2013 Activation de la mise à jour silencieuse à 10:00."},
        {"TEvenementChangOpt", R"(produit="EDT" majAuto="True" heureFixe="False" horaire="600")", "EDT \u2013 Activation de la mise à jour automatique."},
        {"TEvenementChangOpt", R"(produit="EDT" majAuto="False" heureFixe="True" horaire="600")", "EDT \u2013 Désactivation de la mise à jour automatique."},
        {"TEvenementChangOpt", R"(produit="EDT" majAuto="0" heureFixe="True" horaire="600")", "EDT \u2013 Désactivation de la mise à jour automatique."},
        // the version is named as the product and the product as the answer
        {"TEvenementTraceInfo", R"(produit="A" version="B")", "Le produit B a interrogé le serveur de téléchargement. La réponse est : A."},
        // the service writes a failed process's code as it comes
        {"TEvenementEchecKillProc", R"(processus="edt" exitCode="STILL_ACTIVE")", "edt \u2013 L'arrêt du processus a échoué : 0."},
        {"TEvenementTelechargementLangue", R"(natureevenement="0" url="u" fichier="f")", "Téléchargement réussi de u vers f"},
        {"TEvenementTelechargementLangue", R"(natureevenement="1" codehttp="404" chaineerreur="absent" url="u")",
         "Echec téléchargement de u. Message d'erreur : absent (code 404)"},
        {"TEvenementTelechargementLangue", R"(natureevenement="1" chaineerreur="absent" url="u")", "Echec téléchargement de u. Message d'erreur : absent"},
        {"TEvenementTelechargementLangue", R"(natureevenement="2" chaineerreur="x")",
         "Erreur inattendue lors du téléchargement de langues supplémentaires. Message d'erreur : x"},
        {"TEvenementTelechargementLangue", R"(natureevenement="3" chaineerreur="x")", ""},
        {"TEvenementUtilisationCacheTelechargement", R"(exeinstallation="setup" erreur="e" etape="2")",
         "Echec étape 2 utilisation du cache téléchargement de setup (e)"},
        {"TEvenementUtilisationCacheTelechargement", R"(exeinstallation="setup" etape="2")", "Réussite utilisation du cache téléchargement de setup"},
        {"TEvenementInstallationMajeure", R"(produitmajeur="EDT 3" erreur="e")", "Echec installation EDT 3 (e)"},
        {"TEvenementInstallationMajeure", R"(produitmajeur="EDT 3" chemininstall="/opt")", "Succès installation de EDT 3 (/opt)"},
        {"TEvenementInstallationMajeure", R"(produitmajeur="EDT 3")", "Demande d'installation de la nouvelle version majeure EDT 3"},
        {"TEvenementDegradationProtocole", "", "Échec de la communication en HTTPS, repli vers HTTP."},
    };
    for (const auto& c : cas) {
        // The attributes are part of the trace because the class name is shared by several rows.
        SCOPED_TRACE(std::string(c.Classe) + " " + c.Attributs);
        EXPECT_EQ(Texte(QString::fromUtf8(c.Classe), QString::fromUtf8(c.Attributs)).toStdString(), c.Texte);
    }
}

// Covers events built directly by code, through their constructors, where the tables above only
// build them from attributes.
TEST(EvenementsSvcMaj, ClasseSansAttributEtConstructeurDuCode)
{
    const RefPtr<TEvenementPertInter> sans(NewObject<TEvenementPertInter>());
    const QString ecrit = Ecrit(sans.Get());
    // With no attribute to write, the element must carry metainfo alone, with no trailing space
    // before it closes.
    EXPECT_EQ(ecrit, QStringLiteral("<EVENT metainfo=\"%1\"/>").arg(sans->GetMetaInfoClasse()->GetNom()));
    // anything else on its element is not read
    EXPECT_EQ(Texte(QStringLiteral("TEvenementPertInter"), QStringLiteral("produit=\"x\"")), QStringLiteral("Pas de connexion internet."));

    // The number given to the constructor must reach both the public field and the text, without
    // passing through XML.
    const RefPtr<TEvenementErrConnecWinHttp> http(NewObject<TEvenementErrConnecWinHttp>(12029));
    EXPECT_EQ(http->FCodeErreur, 12029);
    EXPECT_EQ(http->GetTexte(), QStringLiteral("Connexion internet impossible. Erreur http 12029."));
    // the error result's message is the event's text
    const RefPtr<TSvcMajErreurConnecWinHttp> erreur(NewObject<TSvcMajErreurConnecWinHttp>(12029));
    // The result and the event are built separately from the same number, so a wording changed on
    // one side only fails here.
    EXPECT_EQ(erreur->GetMessage(), http->GetTexte());
}

// Only the family is made from a page: other names, registered or not, and attributes that do
// not read give no object.
TEST(EvenementsSvcMaj, ListeAutoriseeEtAttributsIllisibles)
{
    // Registers a class that is outside the family before its name is tried below. Its refusal
    // then comes from the allow-list, and not from a name the registry has never seen.
    TSvcMajErreurSignature::DeclarerMetaInfoClasse();
    for (const char* nom : {"TEvenementInconnu", "TSvcMajErreurSignature", "TEvenementSvcMaj", "TObjetSerialisable", "", "IFSSerialisableXml"})
        EXPECT_FALSE(Lire(QString::fromUtf8(nom), QString())) << nom;
    // An element without metainfo names no class, even if it carries an attribute that the family
    // knows.
    EXPECT_FALSE(CreerEvenementSvcMaj(TDocumentDOM::Charger("<EVENT produit='x'/>").DocumentElement()));
    // A default-constructed node is accepted as input and gives no object, so a caller need not
    // test the node first.
    EXPECT_FALSE(CreerEvenementSvcMaj(TNoeudDOM()));
    // the registry's names are compared without case
    EXPECT_TRUE(Lire(QStringLiteral("TEVENEMENTCLEAN"), QString()));
    // Each row spoils one attribute of an otherwise readable element: a word that is no boolean,
    // digits followed by a letter, a value too large for 32 bits (99999999999 against 2147483647),
    // a leading space, and finally no horaire at all. One bad attribute refuses the whole event;
    // no default is put in its place.
    for (const char* attributs : {R"(produit="p" majAuto="oui" heureFixe="True" horaire="1")",
                                  R"(produit="p" majAuto="True" heureFixe="True" horaire="9h")",
                                  R"(produit="p" majAuto="True" heureFixe="True" horaire="99999999999")",
                                  R"(produit="p" majAuto="True" heureFixe="True" horaire=" 1")",
                                  R"(produit="p" majAuto="True" heureFixe="True")"})
        EXPECT_FALSE(Lire(QStringLiteral("TEvenementChangOpt"), QString::fromUtf8(attributs))) << attributs;
    // The field is unsigned, so a negative number is refused rather than wrapped round to
    // 4294967295, which is itself a legal value below.
    EXPECT_FALSE(Lire(QStringLiteral("TEvenementErrImp"), QStringLiteral("erreurProc=\"-1\"")));
    // Only plain decimal digits read; a number with a $ prefix is refused.
    EXPECT_FALSE(Lire(QStringLiteral("TEvenementErrImp"), QStringLiteral("erreurProc=\"$10\"")));
    // The upper bound is included: 4294967295 is 2^32 - 1, the largest value of 32 unsigned bits.
    EXPECT_TRUE(Lire(QStringLiteral("TEvenementErrImp"), QStringLiteral("erreurProc=\"4294967295\"")));
}

// A page: each entry's event text, or its own message when no event of the family could be made.
TEST(EvenementsSvcMaj, PageDuJournal)
{
    // Four EVENT entries and one AUTRE element: an event that can be made, a class outside the
    // family, a class of the family with an unreadable number, and an entry without metainfo whose
    // message mixes plain text and CDATA.
    const TDocumentDOM page = TDocumentDOM::Charger(R"(<ROOT><JOURNAUXPRECEDENTS INDICEMAX="0"/><EVENTS>
<EVENT metainfo="TEvenementClean" produit="EDT"><CATEGORIE>HIST</CATEGORIE><STATUT>1</STATUT><MESSAGE>m1</MESSAGE><DATE>2026-12-30T10:00:00Z</DATE></EVENT>
<EVENT metainfo="TFichierSupprime" chemin="/"><MESSAGE>message seul</MESSAGE></EVENT>
<EVENT metainfo="TEvenementErrImp" erreurProc="x"><MESSAGE>illisible</MESSAGE></EVENT>
<EVENT><MESSAGE>texte <![CDATA[brut]]></MESSAGE></EVENT>
<AUTRE metainfo="TEvenementClean"/>
</EVENTS></ROOT>)");
    const QList<TypeEntreeJournalSvcMaj> entrees = LireJournalSvcMaj(page);
    // AUTRE is skipped although its metainfo names a class of the family: the element's name
    // decides what an entry is. The check is fatal because the lines below index the list up to 3.
    ASSERT_EQ(entrees.size(), 4);
    EXPECT_TRUE(entrees[0].Evenement);
    // The text comes from the event, so the entry's own MESSAGE, "m1", is not used when the event
    // could be made.
    EXPECT_EQ(entrees[0].Texte, QStringLiteral("Suppression de l'installation : EDT."));
    EXPECT_EQ(entrees[0].Statut, 1);
    // The date is handed over as the page wrote it, with no conversion to local time or to another
    // format.
    EXPECT_EQ(entrees[0].Date, QStringLiteral("2026-12-30T10:00:00Z"));
    // An entry whose class is refused is kept, not dropped: it stays at its place in the list with
    // a null Evenement, so users of the list must test that pointer before following it.
    EXPECT_FALSE(entrees[1].Evenement);
    EXPECT_EQ(entrees[1].Texte, QStringLiteral("message seul"));
    // The class is allowed this time, but erreurProc="x" does not read; the outcome is the same
    // fallback on the message.
    EXPECT_FALSE(entrees[2].Evenement);
    EXPECT_EQ(entrees[2].Texte, QStringLiteral("illisible"));
    // The text before the CDATA section and the section's content are joined into one message.
    EXPECT_EQ(entrees[3].Texte, QStringLiteral("texte brut"));
    // A document with no content is an empty journal, not an error. The overload that takes bytes
    // differs: the test further down expects empty bytes to be refused.
    EXPECT_TRUE(LireJournalSvcMaj(TDocumentDOM()).isEmpty());
    // An EVENT directly under the root is not an entry; it has to stand inside an EVENTS element.
    EXPECT_TRUE(LireJournalSvcMaj(TDocumentDOM::Charger("<AUTRE><EVENT metainfo='TEvenementClean'/></AUTRE>")).isEmpty());
}

namespace {

// What a reading gave, entry by entry, or why it refused the page.
QStringList Resume(const std::function<QList<TypeEntreeJournalSvcMaj>()>& ALire)
{
    QStringList r;
    try {
        // ALire returns its complete list before the first line is added, so a page refused while
        // being read leaves the refusal as the only line, with no entries ahead of it.
        for (const TypeEntreeJournalSvcMaj& e : ALire())
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(e.Evenement ? e.Evenement->GetMetaInfoClasse()->GetNom() : QStringLiteral("-"), e.Texte, e.Date)
                     .arg(e.Statut);
    } catch (const Exception&) {
        // Only an Exception counts as a refusal. Anything else thrown passes through and fails the
        // test.
        r << QStringLiteral("refusée");
    }
    return r;
}

// Builds one entry per class, in the service's order, with values that vary with the position i so
// that neighbouring entries differ. For TEvenementChangOpt, i is 21: majAuto is "True" and horaire
// is 545 + 21 = 566, hence an update at 9:26 for product P&21. Where a value does not read, such
// as erreurProc or horaire in the wrong form, the entry has its numbered message to fall back on.
QByteArray PageDeToutesLesClasses()
{
    QByteArray page = "<?xml version=\"1.0\"?>\n<ROOT>\n  <JOURNAUXPRECEDENTS INDICEMAX=\"3\"/>\n  <EVENTS>\n";
    int i = 0;
    for (const QString& nom : NomsClassesEvenementsSvcMaj()) {
        // the attributes several classes read; numbers that do not always read
        page += QStringLiteral(
                    "    <EVENT metainfo=\"%1\" produit=\"P&amp;%2\" version=\"1.2.%2\" chemin=\"/c/%2\" message=\"m%2\" "
                    "statut=\"%3\" raisonarret=\"%4\" majAuto=\"%5\" heureFixe=\"True\" horaire=\"%6\" natureevenement=\"%7\" "
                    "exitCode=\"%8\" erreurProc=\"%2\" timeOut=\"%2\" codeErreur=\"-%2\" cardinalErreur=\"%2\" placelibre=\"%2\" "
                    "etape=\"%2\" erreur=\"%9\" servNT=\"s\u00e9rvice\" processus=\"pr\">\n"
                    "      <CATEGORIE>HIST</CATEGORIE><STATUT>%10</STATUT><MESSAGE>message %2</MESSAGE>"
                    "<DATE>2026-12-30T10:%11:00.000+01:00</DATE>\n    </EVENT>\n")
                    .arg(nom)
                    .arg(i)
                    .arg(i % 3 ? QStringLiteral("SRSW_Echec") : QStringLiteral("SEASW_Exception"))
                    .arg(i % 3)
                    .arg(i % 2 ? QStringLiteral("True") : QStringLiteral("0"))
                    .arg(i % 4 ? QString::number(545 + i) : QStringLiteral("x"))
                    .arg(i % 4)
                    .arg(i % 5 ? QString::number(i) : QStringLiteral("n"))
                    .arg(i % 2 ? QString() : QStringLiteral("e"))
                    .arg(i % 4)
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .toUtf8();
        // The position also numbers the message and the minutes of the date, so an entry lost or
        // moved by one of the readings changes the lines compared.
        ++i;
    }
    return page + "  </EVENTS>\n</ROOT>\n";
}

} // namespace

// The page read from its bytes entry by entry gives what the page read as one document gives:
// the same events, texts, dates and levels, in the same order, and the same refusals.
TEST(EvenementsSvcMaj, LectureParEntreeCommeLeDocument)
{
    // Six entries are expected. Only EVENT elements directly inside the first EVENTS under the
    // root count, which leaves out the one below AUTRE, the prefixed p:EVENT, the EVENT nested in
    // another entry and the whole second EVENTS. The rest exercises what the two readings must
    // treat alike: comments, processing instructions, character references, CDATA, nested elements
    // in MESSAGE and DATE, a repeated STATUT, and spaces around a number.
    const char* const formes = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- avant --><?pi x?>
<ROOT>
  <AUTRE><EVENTS><EVENT metainfo="TEvenementClean" produit="ailleurs"/></EVENTS></AUTRE>
  <EVENTS>
    texte <!-- c --> <?pi y?>
    <EVENT metainfo="tevenementclean" produit="casse"><MESSAGE>  </MESSAGE><STATUT>2</STATUT><STATUT>1</STATUT></EVENT>
    <AUTRE metainfo="TEvenementClean"/>
    <EVENT metainfo="TEvenementInconnu"><MESSAGE>a<![CDATA[<b>]]>&lt;c&#233; <i>x</i> fin</MESSAGE><DATE><x>y</x>d</DATE></EVENT>
    <p:EVENT xmlns:p="urn:p" metainfo="TEvenementClean"/>
    <EVENT><MESSAGE><MESSAGE>imbriqué</MESSAGE></MESSAGE><EVENT metainfo="TEvenementClean" produit="dedans"/></EVENT>
    <EVENT metainfo="TEvenementChangOpt" produit="p" majAuto="False" heureFixe="1" horaire="609"/>
    <EVENT metainfo="TEvenementErrImp" erreurProc="x"><MESSAGE>illisible</MESSAGE><STATUT> 7 </STATUT></EVENT>
    <EVENT metainfo="TEvenementDebTel" produit="&#x1F600;" url='u"v'/>
  </EVENTS>
  <EVENTS><EVENT metainfo="TEvenementPertInter"/></EVENTS>
</ROOT>)";
    QByteArray utf16;
    {
        const QString t = QStringLiteral("<ROOT><EVENTS><EVENT metainfo=\"TEvenementClean\" produit=\"\u00e9t\u00e9\"/></EVENTS></ROOT>");
        // Byte order mark, then the string's own 16-bit units, two bytes each. The length must be
        // given explicitly because the ASCII characters contain zero bytes, at which a plain C
        // string would end. The mark announces little-endian, so the machine running the test must
        // be so too.
        utf16 = QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    }
    QByteArray attributs = "<ROOT><EVENTS><EVENT";
    // The names a0 to a4999 are all different, so the page is refused for the number of its
    // attributes and not for a duplicate.
    for (int i = 0; i < 5000; ++i) attributs += " a" + QByteArray::number(i) + "=\"\"";
    attributs += "/></EVENTS></ROOT>";
    const struct
    {
        const char* Nom;
        // Held as bytes, since the encoding is part of what is tested: in the Latin-1 page, \xE9
        // is a single byte that only the XML declaration makes readable.
        QByteArray Page;
        // Counts entries, whether or not their event could be made. A fault after complete entries
        // still refuses the whole page, as in the page with a second root element: nothing already
        // read is handed out.
        qsizetype Entrees;   // -1: refused
    } cas[] = {
        {"toutes les classes", PageDeToutesLesClasses(), NomsClassesEvenementsSvcMaj().size()},
        {"formes", formes, 6},
        {"premier EVENTS vide", "<ROOT><EVENTS/><EVENTS><EVENT metainfo='TEvenementClean'/></EVENTS></ROOT>", 0},
        {"premier EVENTS sans entrée", "<ROOT><EVENTS><X/></EVENTS><EVENTS><EVENT metainfo='TEvenementClean'/></EVENTS></ROOT>", 0},
        {"EVENTS après un autre élément", "<R><X><Y/></X><EVENTS><EVENT metainfo='TEvenementPertInter'/><EVENT/></EVENTS></R>", 2},
        {"EVENTS préfixé", "<ROOT xmlns:p='u'><p:EVENTS><EVENT metainfo='TEvenementClean'/></p:EVENTS></ROOT>", 0},
        {"EVENT sous la racine", "<ROOT><EVENT metainfo='TEvenementClean'/></ROOT>", 0},
        {"racine seule", "<EVENTS><EVENT metainfo='TEvenementClean'/></EVENTS>", 0},
        {"UTF-16", utf16, 1},
        {"Latin-1 déclaré", "<?xml version='1.0' encoding='ISO-8859-1'?><ROOT><EVENTS><EVENT metainfo='TEvenementClean' produit='\xE9'/></EVENTS></ROOT>", 1},
        {"malformée après les entrées", "<ROOT><EVENTS><EVENT metainfo='TEvenementClean'/></EVENTS></ROOT><X/>", -1},
        {"coupée", "<ROOT><EVENTS><EVENT metainfo='TEvenementClean'/><EVENT>", -1},
        {"type de document", "<!DOCTYPE ROOT [<!ENTITY e 'x'>]><ROOT><EVENTS><EVENT metainfo='TEvenementClean'/></EVENTS></ROOT>", -1},
        {"entité non déclarée", "<ROOT><EVENTS><EVENT metainfo='TEvenementClean' produit='&e;'/></EVENTS></ROOT>", -1},
        {"trop d'attributs", attributs, -1},
        {"vide", "", -1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Charger is called inside the lambda so that a page it rejects is summed up as a refusal
        // instead of ending the test.
        const QStringList document = Resume([&] { return LireJournalSvcMaj(TDocumentDOM::Charger(c.Page)); });
        // The argument's type picks the reading: bytes go to the entry-by-entry overload, a
        // TDocumentDOM to the other.
        const QStringList flux = Resume([&] { return LireJournalSvcMaj(c.Page); });
        EXPECT_EQ(flux.join(u'\n').toStdString(), document.join(u'\n').toStdString());
        // The line above would also pass if both readings agreed on a wrong answer, so each page
        // fixes its own outcome as well.
        if (c.Entrees < 0) EXPECT_EQ(flux, QStringList{QStringLiteral("refusée")});
        else EXPECT_EQ(flux.size(), c.Entrees);
    }
    // every class of the family came out as itself
    const QStringList toutes = Resume([] { return LireJournalSvcMaj(PageDeToutesLesClasses()); });
    // Entry i belongs to name i because the page holds one entry per class in the service's order.
    // The bar added to the name matters: TEvenementErrConnecWinHttp is also the beginning of
    // TEvenementErrConnecWinHttpV2, and without the bar one could pass for the other. An entry
    // whose numbers did not read is accepted through its message instead.
    for (qsizetype i = 0; i < toutes.size(); ++i)
        EXPECT_TRUE(toutes[i].startsWith(NomsClassesEvenementsSvcMaj()[i] + u'|', Qt::CaseInsensitive) ||
                    toutes[i].startsWith(u"-|message "))
            << toutes[i].toStdString();
}
