/*
 * Appends events to an XML document held in memory and rewrites the journal file after each one,
 * moving a block of the oldest events to a numbered archive once a count or size limit is reached.
 * Recording and page reading both start with ChargerJournal, which parses the file on first use
 * and then keeps the document. The JOURNAUXPRECEDENTS list, newest archive first, ties the parts
 * together: archiving adds at its head, purging removes from its tail, and page numbers index into
 * it. Failures while recording or building a page are swallowed rather than passed to the caller.
 */
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "core/Format.h"
#include "core/system/Path.h"
#include "serialisation/xml/XMLUtils.h"

VW_RESOURCESTRING(SJournalIllisible, "Le journal des opérations ne peut être lu : %s");
VW_RESOURCESTRING(SJournalStructureInvalide, "Le journal des opérations n'a pas la structure attendue.");

namespace {

// These names serve both to write the journal and to find its nodes again. ChargerJournal looks
// for ROOT and EVENTS, so changing either makes it set existing journals aside and start an empty
// one.
constexpr char BaliseRacine[] = "ROOT";
constexpr char BalisePrecedents[] = "JOURNAUXPRECEDENTS";
constexpr char BaliseJournal[] = "JOURNAL";
constexpr char BaliseIndiceMax[] = "INDICEMAX";
constexpr char BaliseEvenements[] = "EVENTS";
constexpr char BaliseEvenement[] = "EVENT";

TDocumentDOM NouveauJournal()
{
    TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QLatin1String(BaliseRacine));
    TXMLUtils::AjouterNoeudFils(d.DocumentElement(), QLatin1String(BalisePrecedents))
        .SetAttribute(QLatin1String(BaliseIndiceMax), QStringLiteral("0"));
    TXMLUtils::AjouterNoeudFils(d.DocumentElement(), QLatin1String(BaliseEvenements));
    return d;
}

// The element children of a node, in order.
QList<TNoeudDOM> Elements(const TNoeudDOM& ANoeud)
{
    // The result is a separate list, so callers can remove or move nodes of the parent while
    // looping over it. A nil node gives an empty list, which lets them pass
    // NoeudJournauxPrecedents() unchecked.
    QList<TNoeudDOM> r;
    if (!ANoeud) return r;
    const TListeNoeudsDOM fils = ANoeud.ChildNodes();
    for (int32_t i = 0; i < fils.Length(); ++i)
        if (fils.Item(i).EstElement()) r.append(fils.Item(i));
    return r;
}

} // namespace

RefPtr<TAdminServeurJournalEvenement> TAdminServeurJournalEvenement::Create(IDossierSpecial* ADossierSpecial)
{
    return CreateDansDossier(TPath::Make(ADossierSpecial->GetDossierDonnees(), QLatin1String(NomDossierJournaux), true));
}

RefPtr<TAdminServeurJournalEvenement> TAdminServeurJournalEvenement::CreateDansDossier(const QString& ADossier,
                                                                                       IStockageFichiers* AStockage)
{
    return RefPtr<TAdminServeurJournalEvenement>(NewObject<TAdminServeurJournalEvenement>(
        ADossier, QString(), QLatin1String(NomSousDossier), QLatin1String(ModeleNomArchive),
        QLatin1String(NomFichierJournal), NbEvenementsParArchive, NbJournauxMax, TailleMaxFichier, AStockage));
}

TAdminServeurJournalEvenement::TAdminServeurJournalEvenement(const QString& ADossier, const QString& AMessageInitial,
                                                             const QString& ASousDossier,
                                                             const QString& AModeleNomArchive,
                                                             const QString& ANomFichier,
                                                             int32_t ANbEvenementsParArchive, int32_t ANbJournauxMax,
                                                             int64_t ATailleMaxFichier, IStockageFichiers* AStockage)
    : inherited(true),
      FStockage(StockageOuDisque(AStockage)),
      FModeleNomArchive(AModeleNomArchive),
      FNbEvenementsParArchive(ANbEvenementsParArchive),
      FNbJournauxMax(ANbJournauxMax),
      FTailleMaxFichier(ATailleMaxFichier)
{
    FDossier = TPath::Make(ADossier, ASousDossier, true);
    FNomFichier = TPath::Make(FDossier, ANomFichier, true);
    try {
        // The file is rewritten here only if the purge removed an entry; otherwise repairs made by
        // ChargerJournal to an existing journal wait in memory for the next recorded event.
        if (ChargerJournal() && PurgerJournauxPrecedents(FNbJournauxMax)) SauverJournal();
    } catch (const Exception&) {
    }
    if (!AMessageInitial.isEmpty()) AjouterEvenement({QStringLiteral("HIST")}, 0, AMessageInitial);
}

int32_t TAdminServeurJournalEvenement::NumeroArchive(const QString& ANom) const
{
    const qsizetype marque = FModeleNomArchive.indexOf(QLatin1String("%d"));
    if (marque < 0) return -1;
    const QString avant = FModeleNomArchive.left(marque);
    const QString apres = FModeleNomArchive.mid(marque + 2);
    // The length must exceed prefix plus suffix, so at least one character is left between them.
    // For JournalOperations_12.xml the prefix takes 18 and the suffix 4 of the 24 characters,
    // leaving the text "12".
    if (ANom.size() <= avant.size() + apres.size() || !ANom.startsWith(avant) || !ANom.endsWith(apres)) return -1;
    const QString chiffres = ANom.mid(avant.size(), ANom.size() - avant.size() - apres.size());
    // Nine digits at most keep the value within int32_t, so toInt can't overflow.
    if (chiffres.size() > 9) return -1;
    // Testing for plain digits turns away signs, dots and slashes, so JournalOperations_-3.xml
    // gives -1 and no path can stand where the number belongs.
    for (const QChar c : chiffres)
        if (c < u'0' || c > u'9') return -1;
    return chiffres.toInt();
}

TNoeudDOM TAdminServeurJournalEvenement::NoeudJournauxPrecedents() const
{
    return FDocument ? SelectionnerNoeud(FDocument.DocumentElement(), QLatin1String(BalisePrecedents)) : TNoeudDOM();
}

// False when the file exists but cannot be opened: nothing is recorded until it can, so that a
// journal that is only out of reach for a while is never replaced.
bool TAdminServeurJournalEvenement::ChargerJournal()
{
    if (FDocument) return true;
    if (FStockage->Existe(FNomFichier)) {
        QByteArray octets;
        QString erreur;
        if (!FStockage->Lire(FNomFichier, octets, erreur)) return false;
        try {
            const TDocumentDOM d = TDocumentDOM::Charger(octets);
            TNoeudDOM racine = d.DocumentElement();
            TNoeudDOM evenements = racine ? SelectionnerNoeud(racine, QLatin1String(BaliseEvenements)) : TNoeudDOM();
            if (racine && racine.NodeName() == QLatin1String(BaliseRacine) && evenements) {
                FDocument = d;
                FNoeudEvenements = evenements;
                TNoeudDOM precedents = NoeudJournauxPrecedents();
                if (!precedents) {
                    // Archiving and the pages need the list: a journal without it gets an empty one.
                    precedents = FDocument.CreateElement(QLatin1String(BalisePrecedents));
                    racine.RemoveChild(evenements);
                    racine.AppendChild(precedents);
                    racine.AppendChild(evenements);
                    precedents.SetAttribute(QLatin1String(BaliseIndiceMax), QStringLiteral("0"));
                } else if (!precedents.HasAttribute(QLatin1String(BaliseIndiceMax))) {
                    // Rebuilds the counter from the listed names. A foreign name yields -1 and
                    // can't lower the maximum; a list without usable names gives 0, and the next
                    // archive is number 1.
                    int32_t max = 0;
                    for (const TNoeudDOM& j : Elements(precedents))
                        max = std::max(max, NumeroArchive(TXMLUtils::ValeurTexte(j, {}, {})));
                    precedents.SetAttribute(QLatin1String(BaliseIndiceMax), QString::number(max));
                }
                return true;
            }
            erreur = LoadResString(SJournalStructureInvalide);
        } catch (const Exception& e) {
            erreur = Format(LoadResString(SJournalIllisible), {e.Message()});
        }
        // Kept aside rather than lost.
        TPersistanceParametresApplicatif::MettreDeCoteFichierCorrompu(FStockage.Get(), FNomFichier, erreur);
    }
    FDocument = NouveauJournal();
    FNoeudEvenements = SelectionnerNoeud(FDocument.DocumentElement(), QLatin1String(BaliseEvenements));
    SauverJournal();
    return true;
}

bool TAdminServeurJournalEvenement::Sauver(const TDocumentDOM& ADocument, const QString& AFichier)
{
    return FStockage->Ecrire(AFichier, TXMLUtils::DocumentEnOctets(ADocument));
}

void TAdminServeurJournalEvenement::SauverJournal()
{
    // The whole document is written each time, so events missed by a failed save go out with the
    // next one that succeeds.
    if (FDocument && !FNomFichier.isEmpty()) Sauver(FDocument, FNomFichier);
}

void TAdminServeurJournalEvenement::AjouterEvenement(const QStringList& ACategories, int32_t AStatut,
                                                     const QString& AMessage)
{
    EnregistrerEvenement(ACategories, AStatut, AMessage, nullptr);
}

void TAdminServeurJournalEvenement::AjouterEvenementObjet(const QStringList& ACategories, int32_t AStatut,
                                                          IEvenementJournal* AEvenement)
{
    // GetTexte runs before EnregistrerEvenement enters its own try block, so this one is needed to
    // keep its exceptions from the caller. A null event is recorded with an empty message.
    try {
        EnregistrerEvenement(ACategories, AStatut, AEvenement ? AEvenement->GetTexte() : QString(), AEvenement);
    } catch (...) {
    }
}

QString TAdminServeurJournalEvenement::DateXsd(const QDateTime& AMoment)
{
    const QString texte = AMoment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Minutes east of UTC. The sign is written apart from the absolute value, so -210 becomes
    // "-03:30" and -30 keeps its sign although its hour part is 0.
    const int32_t decalage = AMoment.offsetFromUtc() / 60;
    if (decalage == 0) return texte + u'Z';
    const int32_t absolu = decalage < 0 ? -decalage : decalage;
    return Format(QStringLiteral("%s%s%.2d:%.2d"),
                  {texte, decalage < 0 ? QStringLiteral("-") : QStringLiteral("+"), absolu / 60, absolu % 60});
}

void TAdminServeurJournalEvenement::EnregistrerEvenement(const QStringList& ACategories, int32_t AStatut,
                                                         const QString& AMessage, IEvenementJournal* AObjet)
{
    // A failing journal never disturbs the caller.
    try {
        if (!ChargerJournal()) return;
        TNoeudDOM evenement = FDocument.CreateElement(QLatin1String(BaliseEvenement));
        if (AObjet) TFSSerialisationXml::SerialiserDansXml(evenement, AObjet);
        QString message = AMessage;
        if (FComplement) {
            FComplement->CompleterEvenement(evenement);
            FComplement->AdapterMessage(message);
        }
        for (const QString& c : ACategories) TXMLUtils::AjouterNoeudTexte(evenement, QStringLiteral("CATEGORIE"), c);
        TXMLUtils::AjouterNoeudInt(evenement, QStringLiteral("STATUT"), AStatut);
        TXMLUtils::AjouterNoeudTexte(evenement, QStringLiteral("MESSAGE"), message);
        TXMLUtils::AjouterNoeudTexte(evenement, QStringLiteral("DATE"), DateXsd(QDateTime::currentDateTime()));
        // Attached last, so an exception in an earlier step leaves no half-built event in the
        // journal. Archiving comes before the save, and one write of the journal covers both the
        // new event and the removal of the old ones.
        FNoeudEvenements.AppendChild(evenement);
        ArchiverSiNecessaire();
        SauverJournal();
    } catch (...) {
    }
}

void TAdminServeurJournalEvenement::ArchiverSiNecessaire()
{
    try {
        const QList<TNoeudDOM> evenements = Elements(FNoeudEvenements);
        const int32_t n = int32_t(evenements.size());
        // The count rule needs twice k events, so with 500 it acts at the 1000th and leaves 500.
        // The size rule looks at the file as last saved, without the event just added, and takes
        // half of the list: 301 events give k = 150 and leave 151. A lone event gives k = 0 and
        // stays.
        int32_t k = FNbEvenementsParArchive;
        // The file's own size: the journal's name holds no wildcard to look up.
        if (FStockage->Taille(FNomFichier) >= FTailleMaxFichier) k = n / 2;
        // An archive without events would only push real ones out of the list.
        if (k < 1 || n < 2 * k) return;
        // Makes room for the entry about to join: with a limit of 50, at most 48 remain and the
        // new archive makes 49. The result is ignored because the caller saves the journal anyway.
        PurgerJournauxPrecedents(FNbJournauxMax - 1);

        TNoeudDOM precedents = NoeudJournauxPrecedents();
        int32_t numero = (precedents && precedents.HasAttribute(QLatin1String(BaliseIndiceMax))
                              ? TXMLUtils::ValeurAttributInt(precedents, QLatin1String(BaliseIndiceMax), -1)
                              : -1) + 1;
        // An existing file keeps its number: nothing is deleted to make room.
        QString nom;
        for (;; ++numero) {
            nom = Format(FModeleNomArchive, {numero});
            if (!FStockage->Existe(TPath::Make(FDossier, nom))) break;
        }

        // Parsing the serialised text gives the archive a separate document, so cutting it down
        // doesn't touch the live journal. The archive drops events from index k on, the journal
        // later drops those before k.
        TDocumentDOM archive = TDocumentDOM::Charger(FDocument.Xml().toUtf8());
        TNoeudDOM evenementsArchive = SelectionnerNoeud(archive.DocumentElement(), QLatin1String(BaliseEvenements));
        const QList<TNoeudDOM> copies = Elements(evenementsArchive);
        for (int32_t i = int32_t(copies.size()) - 1; i >= k; --i) evenementsArchive.RemoveChild(copies[i]);
        if (TNoeudDOM p = SelectionnerNoeud(archive.DocumentElement(), QLatin1String(BalisePrecedents))) TXMLUtils::SupprimerNoeud(p);
        // The archive must be written before its events leave the journal. If the write fails, the
        // method stops here and they stay, to be tried again with a later event.
        if (!Sauver(archive, TPath::Make(FDossier, nom))) return;

        if (precedents) precedents.SetAttribute(QLatin1String(BaliseIndiceMax), QString::number(numero));
        for (int32_t i = std::min(k, n) - 1; i >= 0; --i) FNoeudEvenements.RemoveChild(evenements[i]);
        if (precedents) {
            // AppendChild moves a node that already has a parent, so sending the other entries to
            // the end in turn leaves the new one first and keeps their order: archives [4, 5]
            // become [5, 4].
            TNoeudDOM entree = TXMLUtils::AjouterNoeudTexte(precedents, QLatin1String(BaliseJournal), nom);
            // First in the list: the others go after it.
            for (const TNoeudDOM& e : Elements(precedents))
                if (!(e == entree)) precedents.AppendChild(e);
        }
    } catch (...) {
    }
}

bool TAdminServeurJournalEvenement::PurgerJournauxPrecedents(int32_t AMax)
{
    TNoeudDOM precedents = NoeudJournauxPrecedents();
    const QList<TNoeudDOM> entrees = Elements(precedents);
    if (AMax < 1 || entrees.size() < AMax) return false;
    bool retire = false;
    // Works from the oldest entry back and leaves AMax - 1: with 64 entries and AMax at 50,
    // indexes 63 down to 49 go and 49 entries remain.
    for (int32_t i = int32_t(entrees.size()) - 1; i >= AMax - 1; --i) {
        const QString nom = TXMLUtils::ValeurTexte(entrees[i], {}, {});
        // A name of another form is only dropped from the list: its file is not ours to delete.
        if (NumeroArchive(nom) >= 0) {
            const QString fichier = TPath::Make(FDossier, nom);
            // A file that is already gone just loses its entry. If a deletion fails, the loop
            // stops with the entry kept, so the list still names the file and a later purge can
            // try again.
            if (FStockage->Existe(fichier) && !FStockage->Supprimer(fichier)) break;
        }
        precedents.RemoveChild(entrees[i]);
        retire = true;
    }
    return retire;
}

TNoeudDOM TAdminServeurJournalEvenement::GetNoeudJournal(const QStringList& ACategories, int32_t AIndiceJournal)
{
    try {
        if (!ChargerJournal()) return {};
        const QList<TNoeudDOM> entrees = Elements(NoeudJournauxPrecedents());
        if (!NoeudJournauxPrecedents() || AIndiceJournal < 0) return {};
        bool precedent = false;
        bool suivant = false;
        // Page 0 is the live document and entrees[0] is page 1. In the flags, precedent means that
        // a page with a lower index exists and suivant one with a higher index, so page 3 of three
        // archives gets true and false.
        if (AIndiceJournal == 0) {
            FDocumentLecture = FDocument;
            suivant = !entrees.isEmpty();
        } else {
            if (entrees.size() < AIndiceJournal) return {};
            const QString nom = TXMLUtils::ValeurTexte(entrees[AIndiceJournal - 1], {}, {});
            if (NumeroArchive(nom) < 0) return {};
            const QString fichier = TPath::Make(FDossier, nom);
            QByteArray octets;
            QString erreur;
            if (!FStockage->Existe(fichier) || !FStockage->Lire(fichier, octets, erreur)) return {};
            FDocumentLecture = TDocumentDOM::Charger(octets);
            precedent = true;
            suivant = entrees.size() > AIndiceJournal;
        }
        QStringList termes;
        for (QString c : ACategories) {
            // A double quote would close the XPath string that the category is placed in, so it is
            // removed before the term is built. Slashes and dots go too.
            c.remove(u'/').remove(u'.').remove(u'"');
            termes.append(Format(QStringLiteral(".=\"%s\""), {c}));
        }
        // BASE and TRACE give CATEGORIE[.="BASE" or .="TRACE"]/.. after the event path, which
        // climbs back from the matching categories to their events. An XPath result is a set of
        // nodes, so an event with both categories comes out once. Without categories the filter is
        // empty and the whole page is selected.
        const QString filtre = termes.isEmpty() ? QString()
                                                : Format(QStringLiteral("/%s[%s]/.."), {QStringLiteral("CATEGORIE"), termes.join(QLatin1String(" or "))});
        const TListeNoeudsDOM choisis = SelectionnerNoeuds(
            FDocumentLecture, Format(QStringLiteral("/%s/%s/%s%s"), {QString::fromLatin1(BaliseRacine), QString::fromLatin1(BaliseEvenements), QString::fromLatin1(BaliseEvenement), filtre}));
        QString texte = QStringLiteral("<ROOT><JOURNALPRECEDENT>%1</JOURNALPRECEDENT><JOURNALSUIVANT>%2</JOURNALSUIVANT><EVENTS>")
                            .arg(precedent ? u"true" : u"false", suivant ? u"true" : u"false");
        // Events are added after arg has run, so a "%1" inside a message is left alone.
        for (int32_t i = 0; i < choisis.Length(); ++i) texte += choisis.Item(i).Xml();
        texte += QStringLiteral("</EVENTS></ROOT>");
        // Parsing the text gives the page its own document, so changes made to it don't reach the
        // journal and GetJournal can hand out the owner document.
        return TDocumentDOM::Charger(texte.toUtf8()).DocumentElement();
    } catch (...) {
        return {};
    }
}

QString TAdminServeurJournalEvenement::GetJournalEnXml(const QStringList& ACategories, int32_t AIndiceJournal)
{
    TNoeudDOM n = GetNoeudJournal(ACategories, AIndiceJournal);
    return n ? n.Xml() : QString();
}

QString TAdminServeurJournalEvenement::GetExtraction(const QStringList& ADescripteurs)
{
    return FExtracteur ? FExtracteur->Extraire(FNomFichier, ADescripteurs) : QString();
}

QString TAdminServeurJournalEvenement::EncadrerIdentifiant(const QString& AIdentifiant)
{
    return QStringLiteral("<*") + AIdentifiant + QStringLiteral("*>");
}

TDocumentDOM TAdminServeurJournalEvenement::GetJournal(const QStringList& ACategories, int32_t AIndiceJournal)
{
    TNoeudDOM n = GetNoeudJournal(ACategories, AIndiceJournal);
    return n ? n.OwnerDocument() : TDocumentDOM();
}

TDocumentDOM TAdminServeurJournalEvenement::GetExtractionJournal()
{
    try {
        const QString texte = GetExtraction({});
        // With no extractor set the text is empty; that gives a nil document without going through
        // the parser.
        return texte.isEmpty() ? TDocumentDOM() : TDocumentDOM::Charger(texte.toUtf8());
    } catch (const Exception&) {
        return {};
    }
}
