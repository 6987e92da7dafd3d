/*
 * Shows and changes three kinds of system settings in one tabbed frame: URL reservations,
 * certificate bindings and services. Initialiser stores the request, chooses the visible tabs,
 * loads the lists, then carries out what the request asks for; user actions later follow the same
 * path of checking, changing, reloading and reporting. The columns read the frame's lists by row
 * index, so those lists and the grids must be refilled together. Questions, messages and editors
 * go through replaceable function members, and notices raised while loading are posted so they
 * appear once events run. Two window types host the frame and ask it before closing.
 */
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigAdminWindows.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/ApplicationVelloriaVcl.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/Guid.h"
#include "core/ResourceString.h"
#include "network/ContexteSecuriteTLS.h"
#include "network/UtilitairesWinsock.h"
#include "platform/HostInfo.h"
#include "security/Certificat.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

VW_RESOURCESTRING(SCawOngletReservations, "Préfixes d'URL réservés");
VW_RESOURCESTRING(SCawOngletLiaisons, "Liaisons avec les certificats");
VW_RESOURCESTRING(SCawOngletServices, "Services Windows");
VW_RESOURCESTRING(SCawColPrefixe, "Préfixe d'URL");
VW_RESOURCESTRING(SCawColAutorisations, "Autorisations");
VW_RESOURCESTRING(SCawColHote, "Hôte");
VW_RESOURCESTRING(SCawColPortTcp, "Port TCP");
VW_RESOURCESTRING(SCawColCertificat, "Certificat");
VW_RESOURCESTRING(SCawColNom, "Nom");
VW_RESOURCESTRING(SCawColVersion, "Version");
VW_RESOURCESTRING(SCawColEtat, "État");
VW_RESOURCESTRING(SCawColDemarrage, "Démarrage");
VW_RESOURCESTRING(SCawReserverNouveauPrefixe, "Réserver un nouveau préfixe d'URL");
VW_RESOURCESTRING(SCawSupprimer, "Supprimer");
VW_RESOURCESTRING(SCawGroupeCreationLiaisons,
                  "Création de liaisons depuis un certificat dans le magasin de certificats Personnel de l'ordinateur local");
VW_RESOURCESTRING(SCawGroupeImport, "Import de certificats dans le magasin de certificats Personnel de l'ordinateur local");
VW_RESOURCESTRING(SCawLancerAssistant, "Lancer l'assistant...");
VW_RESOURCESTRING(SCawHotePourSni, "Hôte (SNI) :");
VW_RESOURCESTRING(SCawDefautIpV4, "Hôte par défaut pour IP v4");
VW_RESOURCESTRING(SCawDefautIpV6, "Hôte par défaut pour IP v6");
VW_RESOURCESTRING(SCawCreerLaLiaison, "Créer la liaison ...");
VW_RESOURCESTRING(SCawCreerLesLiaisons, "Créer les liaisons ...");
VW_RESOURCESTRING(SCawListeServices, "Liste des services Windows VELLORIA WORKS :");
VW_RESOURCESTRING(SCawActualiser, "Actualiser");
VW_RESOURCESTRING(SCawActualiserListe, "Actualiser la liste des services");
VW_RESOURCESTRING(SCawProprietesService, "  Propriétés du service sélectionné  ");
VW_RESOURCESTRING(SCawFermer, "Fermer");
VW_RESOURCESTRING(SCawLancerLeService, "Lancer le service");
VW_RESOURCESTRING(SCawLancerLesServices, "Lancer les services");
VW_RESOURCESTRING(SCawArreterLeService, "Arrêter le service");
VW_RESOURCESTRING(SCawArreterLesServices, "Arrêter les services");
VW_RESOURCESTRING(SCawSupprimerLeService, "Supprimer le service");
VW_RESOURCESTRING(SCawSupprimerLesServices, "Supprimer les services");
VW_RESOURCESTRING(SCawAttentionAutresProgrammes,
                  "Attention ! Les modifications effectuées ici affectent d'autres programmes sur cet ordinateur.");
VW_RESOURCESTRING(SCawExplicationLiaisons,
                  "Un service web en https doit présenter un certificat : liez un certificat du magasin Personnel de "
                  "l'ordinateur local au port TCP sur lequel il écoute.");
VW_RESOURCESTRING(SCawExplicationReservations,
                  "Il faut réserver un préfixe d'URL pour le serveur HTTP : cela définit les droits d'utiliser certaines "
                  "URL pour des utilisateurs, des groupes d'utilisateurs ou des services.");
VW_RESOURCESTRING(SCawFiltreReservations, "Les préfixes d'URL sur fond vert sont ceux dont le chemin commence par \"%s\".");
VW_RESOURCESTRING(SCawAucunProtocoleIp, "Aucun des deux protocoles IP V4 et IP V6 n'est activé sur ce poste");
VW_RESOURCESTRING(SCawDroitsDossierModifies, "Les droits sur le dossier \"%0:s\" ont été modifiés avec succès");
VW_RESOURCESTRING(SCawHttpNonDisponible,
                  "Le service de configuration du serveur HTTP n'est pas disponible sur ce système, vous devez utiliser "
                  "un poste sous Microsoft Windows.");
VW_RESOURCESTRING(SCawIlFautAdministrateur, "Il faut être administrateur Windows pour modifier ces paramètres.");
VW_RESOURCESTRING(SCawIlFautAdministrateurConsulter,
                  "Il faut être administrateur Windows pour modifier ces paramètres, vous ne pourrez que les consulter.");
VW_RESOURCESTRING(SCawIlFautAdministrateurReservations, "Il faut être administrateur Windows pour modifier les réservations d'URL.");
VW_RESOURCESTRING(SCawPrefixeDejaReserve, "Le préfixe d'URL %s est déjà réservé.");
VW_RESOURCESTRING(SCawPrefixeReserve, "Le préfixe d'URL %s est maintenant réservé");
VW_RESOURCESTRING(SCawConfirmerSuppressionReservation, "Confirmez-vous la suppression de la réservation du préfixe d'URL %s ?");
VW_RESOURCESTRING(SCawReservationSupprimee, "La réservation du préfixe d'URL %s a été supprimée.");
VW_RESOURCESTRING(SCawServiceInstalle, "Le service Windows %s a bien été installé. Vous pouvez le démarrer.");
VW_RESOURCESTRING(SCawServiceDesinstalle, "Le service Windows %s a bien été désinstallé.");
VW_RESOURCESTRING(SCawRenouvelerPlusTard, "Veuillez renouveler l'opération plus tard.");
VW_RESOURCESTRING(SCawServiceTarde,
                  "L'opération sur le service %s tarde à être effectuée.\r\nPeut-être s'agit-il d'un message bloquant sur le "
                  "service dans l'attente d'une réponse ?");
VW_RESOURCESTRING(SCawServiceMiseAJour,
                  "L'application associée au service %s est en cours de mise à jour.\r\n\r\nVeuillez patienter");
VW_RESOURCESTRING(SCawServiceMaxInstances, "Le nombre maximum d'instances de cette application est atteint sur ce poste");
VW_RESOURCESTRING(SCawServiceMemeLigne, "Impossible de lancer 2 serveurs avec la même ligne de commande.");
VW_RESOURCESTRING(SCawServiceEchec, "L'opération sur le service %s n'a pas pu être effectuée !");
VW_RESOURCESTRING(SCawServicesSelectionnes, "%d services sélectionnés");
VW_RESOURCESTRING(SCawDemarrerLeService, "Voulez-vous vraiment démarrer le service %s ?");
VW_RESOURCESTRING(SCawDemarrerLesServices, "Voulez-vous vraiment démarrer les services ?");
VW_RESOURCESTRING(SCawArreterLeServiceQ, "Voulez-vous vraiment arrêter le service %s ?");
VW_RESOURCESTRING(SCawArreterLesServicesQ, "Voulez-vous vraiment arrêter les services ?");
VW_RESOURCESTRING(SCawSupprimerLeServiceQ, "Voulez-vous vraiment supprimer le service %s ?");
VW_RESOURCESTRING(SCawSupprimerLesServicesQ, "Voulez-vous vraiment supprimer les services ?");
VW_RESOURCESTRING(SCawHoteObligatoire, "Vous devez spécifier l'hôte pour lequel vous souhaitez créer une liaison avec un certificat.");
VW_RESOURCESTRING(SCawCertificatHote, "Ce certificat ne peut pas être utilisé pour identifier l'hôte %s.");
VW_RESOURCESTRING(SCawLiaisonCreee, "Liaison créée avec succès");
VW_RESOURCESTRING(SCawLiaisonsCreees, "Liaisons créées avec succès");
VW_RESOURCESTRING(SCawConfirmerSuppressionLiaison, "Confirmez-vous la suppression de cette liaison avec le certificat %s ?");
VW_RESOURCESTRING(SCawLiaisonSupprimee, "La liaison avec le certificat %s a été supprimée.");
VW_RESOURCESTRING(SCawFermerMalgreTout, "Souhaitez-vous malgré tout fermer cette fenêtre ?");
VW_RESOURCESTRING(SCawTitreImport, "Import de certificats");
VW_RESOURCESTRING(SCawFiltreImport, "Certificats (*.pem *.crt *.p12 *.pfx)");
VW_RESOURCESTRING(SCawMotDePassePkcs12, "Mot de passe du fichier PKCS #12 :");
VW_RESOURCESTRING(SCawCertificatIllisible, "Le fichier \"%s\" ne contient pas de certificat lisible.");
VW_RESOURCESTRING(SCawCertificatImporte, "Le certificat %s a été importé dans le magasin de certificats Personnel de l'ordinateur local.");
VW_RESOURCESTRING(SCawAucunCertificat, "Le magasin de certificats Personnel de l'ordinateur local ne contient aucun certificat.");
VW_RESOURCESTRING(SCawChoixCertificat, "Certificat :");
VW_RESOURCESTRING(SCawDroits, "Droits...");
VW_RESOURCESTRING(SCawEcouter, "Écouter");
VW_RESOURCESTRING(SCawDeleguer, "Déléguer");
VW_RESOURCESTRING(SCawCompte, "Compte");
VW_RESOURCESTRING(SCawDroitsDe, "Autorisations pour %s");
VW_RESOURCESTRING(SCawDroitsIllisibles, "Les autorisations \"%s\" ne peuvent pas être lues.");
VW_RESOURCESTRING(SCawValider, "Valider");
VW_RESOURCESTRING(SCawAnnuler, "Annuler");

VW_RESOURCESTRING(SCawCertificatIntrouvable, "Certificat %0:s introuvable dans le magasin de certificats %1:s de l'ordinateur local");

namespace {

constexpr int MessageNotice = 1124;   // WM_USER + 100
// The notice's own event type: QEvent::User is 1000, so this is 2124. event() recognises it, and
// SignalerMessage is its sender.
const QEvent::Type TypeEvenementNotice = QEvent::Type(QEvent::User + MessageNotice);
// The rights given to a newly reserved prefix: one allowing entry with GX, the right the editor
// shows in its first box, for the account BU.
constexpr char SddlReservation[] = "D:(A;;GX;;;BU)";
constexpr TGUID AppIdLiaisons = TGUID::Parse("{23CB6E9A-ECD5-4ED5-A6BC-65F378452B07}");

// A function-local static, built on first use, so it can be set at any moment without depending on
// the order in which globals are initialised. Returning a reference lets one function both read
// and replace it.
std::function<bool()>& AdministrateurDefini()
{
    static std::function<bool()> a;   // NOLINT: a test hook, empty in the program
    return a;
}

// Groups the state numbers by colour: 1 and 7 red, 2 and 4 green, 3, 5 and 6 orange. Any other
// value has no colour of its own and keeps the list's normal text.
TColor CouleurEtat(uint32_t AEtat)
{
    switch (AEtat) {
    case 1:
    case 7: return clRed;
    case 2:
    case 4: return clGreen;
    case 3:
    case 5:
    case 6: return RGB(255, 128, 0);
    default: return clNone;
    }
}

// Decides which services may be started or deleted. Menu state and the actions themselves both use
// it, so they agree on what a selection allows.
bool EstArreteOuSuspendu(const TypeInfosServiceNT& AService)
{
    return AService.Etat == 1 || AService.Etat == 7;
}

// The access entries of an SDDL text: "(A;flags;rights;;;account)".
const QRegularExpression& AceSddl()
{
    // Captures, in order: A or D, flags, rights, two middle fields and the account. "(A;;GX;;;BU)"
    // gives "A", "", "GX", "", "", "BU". No field may contain a parenthesis or semicolon, so one
    // match cannot run into the next entry.
    static const QRegularExpression e(QStringLiteral("\\((A|D);([^;()]*);([^;()]*);([^;()]*);([^;()]*);([^;()]*)\\)"));
    return e;
}

// The two rights of each allowing entry, as boxes; the text rebuilt with what is ticked (an entry
// left with no right goes). Empty when cancelled.
QString EditerDroitsSddl(QWidget* AParent, const QString& APrefixe, const QString& ASddl)
{
    bool presente = false, nulle = false;
    QList<TypeAceSddl> aces;
    // The text arrives with GA spelled as GXGW for the boxes, and is folded back here for the
    // reader. This reading supplies the account names and refuses unreadable text before a dialog
    // opens; the entries themselves come from the expression below.
    if (!LireDaclSddl(QString(ASddl).replace(QStringLiteral("GXGW"), QStringLiteral("GA")), presente, nulle, aces))
        throw Exception(Format(LoadResString(SCawDroitsIllisibles), {ASddl}));
    QDialog d(AParent);
    d.setWindowTitle(Format(LoadResString(SCawDroitsDe), {APrefixe}));
    auto* disposition = new QVBoxLayout(&d);
    auto* table = new QTableWidget(0, 3, &d);
    table->setHorizontalHeaderLabels({LoadResString(SCawCompte), LoadResString(SCawEcouter), LoadResString(SCawDeleguer)});
    table->verticalHeader()->hide();
    disposition->addWidget(table);
    // Null boxes mark a denying entry. Those have no table row but stay in the list, so the
    // rebuilt text keeps them at their place.
    struct TEntree
    {
        QRegularExpressionMatch Ace;
        QCheckBox* Ecouter = nullptr;
        QCheckBox* Deleguer = nullptr;
    };
    QList<TEntree> entrees;
    QRegularExpressionMatchIterator i = AceSddl().globalMatch(ASddl);
    qsizetype n = 0;
    while (i.hasNext()) {
        TEntree e{i.next()};
        const QString droits = e.Ace.captured(3);
        if (e.Ace.captured(1) == QLatin1String("A")) {
            const int ligne = table->rowCount();
            table->insertRow(ligne);
            // n counts denying entries too, so it follows the position in the text and not the
            // table row. If the reader gave fewer accounts than the expression finds, the raw
            // account field is shown.
            table->setItem(ligne, 0, new QTableWidgetItem(n < aces.size() ? aces[n].Compte : e.Ace.captured(6)));
            e.Ecouter = new QCheckBox(table);
            e.Ecouter->setChecked(droits.contains(QLatin1String("GX")));
            e.Deleguer = new QCheckBox(table);
            e.Deleguer->setChecked(droits.contains(QLatin1String("GW")));
            table->setCellWidget(ligne, 1, e.Ecouter);
            table->setCellWidget(ligne, 2, e.Deleguer);
        }
        entrees.append(e);
        ++n;
    }
    auto* boutons = new QHBoxLayout;
    auto* valider = new QPushButton(LoadResString(SCawValider), &d);
    auto* annuler = new QPushButton(LoadResString(SCawAnnuler), &d);
    boutons->addStretch();
    boutons->addWidget(valider);
    boutons->addWidget(annuler);
    disposition->addLayout(boutons);
    QObject::connect(valider, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(annuler, &QPushButton::clicked, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted) return {};
    // What stands before the first entry, such as "D:", is kept as it was. After this line the
    // text holds that prefix, then the entries in their first order.
    const qsizetype debut = ASddl.indexOf(u'(');
    QString r = debut < 0 ? ASddl : ASddl.left(debut);
    for (const TEntree& e : entrees) {
        if (!e.Ecouter) {
            // Denying entries are copied character for character, as the dialog offers no way to
            // change them.
            r += e.Ace.captured(0);
            continue;
        }
        const QString droits = QString(e.Ecouter->isChecked() ? QStringLiteral("GX") : QString()) +
                               (e.Deleguer->isChecked() ? QStringLiteral("GW") : QString());
        // An entry without rights is left out. With "D:(A;;GXGW;;;BU)", clearing the second box
        // gives "D:(A;;GX;;;BU)", and clearing both gives "D:", which differs from the empty text
        // of a cancel.
        if (droits.isEmpty()) continue;
        // The five values are substituted in one pass, so a percent sign inside a value is not
        // taken for another placeholder.
        r += QStringLiteral("(A;%1;%2;%3;%4;%5)").arg(e.Ace.captured(2), droits, e.Ace.captured(4), e.Ace.captured(5),
                                                    e.Ace.captured(6));
    }
    return r;
}

} // namespace

// ---- The columns ------------------------------------------------------------------------------

TInfoColonneConfigAdminWindows::TInfoColonneConfigAdminWindows(TFrameConfigAdminWindows* AFrame, TVWSkinListe* AListe,
                                                               int32_t AGenre, const QString& ANom, const QString& ATitre,
                                                               int32_t ALargeur)
    : TVWInfoColonneClientGraphique(ParTitre{}, AListe, {}, ANom, ATitre, ATitre, ALargeur, ATitre, true, nullptr),
      FFrame(AFrame), FGenre(AGenre), FTitre(ATitre)
{
    Autorisee = true;
}

// Turns a grid row into an index in the frame's lists. With two fixed rows, row 2 is index 0, the
// creation line is -1 and the title is -2, so a negative result means "not a data row". It is also
// -1 without a list.
int32_t TInfoColonneConfigAdminWindows::IndexLigne(int32_t ARow) const
{
    return Liste() ? ARow - Liste()->FixedRows() : -1;
}

// Paints a cell from what the derived column answers for its row: text, ground and text colour,
// where clNone means the list's own colour. Selected rows ignore both colours so that the
// selection stays recognisable.
void TInfoColonneConfigAdminWindows::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste() || !FFrame) return;
    const int32_t i = IndexLigne(ARow);
    // what cannot be edited in place looks so; the rights and the certificate open their editor or viewer
    if (CelluleNonEditable()) AState.Inclure(TOkTDrawState::gdNotEditable);
    TDessinCellules& dessin = Liste()->Dessin();
    const bool selection = AState.Contient(TOkTDrawState::gdSelected);
    const TColor fond = selection ? clNone : Fond(i);
    TBrushStyle pinceau = TBrushStyle::bsSolid;
    TColor texte = CouleurTexte(i);
    if (fond != clNone) {
        TCanvas& c = dessin.GetCanvas();
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = fond;
        c.FillRect(ARect);
        // The ground has just been painted here, so the text must be drawn with a clear brush or
        // it would cover it again.
        pinceau = TBrushStyle::bsClear;
    }
    // a coloured text keeps its hue, made darker or lighter until it reads on its ground
    if (texte != clNone && !selection)
        texte = CouleurRapprocheeLisible(fond != clNone ? fond : dessin.CouleurFondCellule(AState),
                                         dessin.CouleurPoliceCellule(AState, texte));
    // one line of the cell per line of its text, each as high as a default row
    const QStringList lignes = Texte(i).split(u'\n');
    // The height is shared between the lines: 62 pixels for three lines give 20, 20 and 22, the
    // last line taking the remainder. Both max calls keep the division and the result at 1 or
    // more, even for a flat cell.
    const int32_t h = std::max<int32_t>(1, ARect.Height() / std::max<int32_t>(1, int32_t(lignes.size())));
    for (int32_t n = 0; n < lignes.size(); ++n) {
        TRect r;
        TRect zone = ARect;
        zone.Top = ARect.Top + n * h;
        zone.Bottom = n + 1 == lignes.size() ? ARect.Bottom : zone.Top + h;
        // Only the first line may use a solid brush. The following ones are drawn clear, so they
        // do not wipe out what is already in the cell.
        Liste()->Dessin().DrawStdCell(r, zone, lignes[n], AState, TAlignment::taLeftJustify, {}, texte,
                                      n == 0 ? pinceau : TBrushStyle::bsClear, TVerticalAlignment::taVerticalCenter, -1);
    }
}

void TInfoColonneConfigAdminWindows::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    if (!Liste()) return;
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect, FTitre, QString());
}

// AGenre 0 is the prefix and 1 its rights. Both are declared editable, because the edit request is
// what opens the creation line's input and the rights editor.
TInfoColonneReservation::TInfoColonneReservation(TFrameConfigAdminWindows* AFrame, TVWSkinListe* AListe, int32_t AGenre)
    : TInfoColonneConfigAdminWindows(AFrame, AListe, AGenre, AGenre == 0 ? QStringLiteral("PrefixeUrl") : QStringLiteral("Autorisations"),
                                     LoadResString(AGenre == 0 ? SCawColPrefixe : SCawColAutorisations), AGenre == 0 ? 260 : 420)
{
    SetEditable(true);
}

// Any index outside the loaded reservations, including the negative ones of fixed rows, gives an
// empty text. The rights are a parallel list with the same indexes, and their line ends are
// reduced to the single character DessinerCellule splits on.
QString TInfoColonneReservation::Texte(int32_t AIndex) const
{
    if (!FFrame || AIndex < 0 || AIndex >= FFrame->Reservations().size()) return {};
    if (FGenre == 0) return FFrame->Reservations()[AIndex].PrefixeUrl;
    return FFrame->DroitsReservations().value(AIndex).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Takes the place of in-place editing. The two output values first tell the list that nothing was
// validated and editing must stop; then a row above the data starts a new reservation, and a
// rights cell opens its editor.
void TInfoColonneReservation::AppliquerProcedureEdition(int32_t, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                                        bool& AContinuerEdition)
{
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    AContinuerEdition = false;
    if (!FFrame || !Liste()) return;
    const int32_t i = IndexLigne(ARow);
    if (i < 0) {
        if (FGenre == 0) FFrame->NouvelleReservation();
        return;
    }
    if (FGenre == 1 && i < FFrame->Reservations().size()) {
        // The rights editor works on the selected row, which need not be the one being edited, so
        // the selection is moved there first.
        TFrameConfigAdminWindows::SelectionnerLigne(FFrame->ListeReservations, i);
        FFrame->ModifierDroitsReservationSelectionnee();
    }
}

// Marks the reservations whose path begins with the filter of the request. An empty filter marks
// none; without that test every path would match, since each text starts with the empty one.
TColor TInfoColonneReservation::Fond(int32_t AIndex) const
{
    if (!FFrame || AIndex < 0 || AIndex >= FFrame->Reservations().size()) return clNone;
    const QString& filtre = FFrame->Param().FiltreReservations;
    // the request's filter on the path, case-sensitive
    return !filtre.isEmpty() && FFrame->Reservations()[AIndex].PrefixeUrlDecompose.ParamUrl.startsWith(filtre) ? clMoneyGreen
                                                                                                                 : clNone;
}

TColor TInfoColonneReservation::CouleurTexte(int32_t AIndex) const
{
    // the light green is the same in both modes: its text stays dark (black itself would follow the mode)
    return Fond(AIndex) != clNone ? RGB(16, 16, 16) : clNone;
}

TInfoColonneLiaison::TInfoColonneLiaison(TFrameConfigAdminWindows* AFrame, TVWSkinListe* AListe, int32_t AGenre)
    : TInfoColonneConfigAdminWindows(AFrame, AListe, AGenre,
                                     AGenre == 0 ? QStringLiteral("Hote") : AGenre == 1 ? QStringLiteral("PortTcp") : QStringLiteral("Certificat"),
                                     LoadResString(AGenre == 0 ? SCawColHote : AGenre == 1 ? SCawColPortTcp : SCawColCertificat),
                                     AGenre == 0 ? 220 : AGenre == 1 ? 80 : 420)
{
    // Host and port are for reading. The certificate column accepts the edit request so that it
    // can open the viewer.
    SetEditable(AGenre == 2);
}

QString TInfoColonneLiaison::Texte(int32_t AIndex) const
{
    if (!FFrame || AIndex < 0 || AIndex >= FFrame->Liaisons().size()) return {};
    const TypeLiaisonCertificat& l = FFrame->Liaisons()[AIndex];
    return FGenre == 0 ? l.StrHote : FGenre == 1 ? l.StrPortTcp : l.ObjetCertificat;
}

// As for reservations, editing is ended at once and replaced by another window. An index outside
// the bindings is refused by VoirCertificatLiaison.
void TInfoColonneLiaison::AppliquerProcedureEdition(int32_t, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                                    bool& AContinuerEdition)
{
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    AContinuerEdition = false;
    if (FFrame && FGenre == 2) FFrame->VoirCertificatLiaison(IndexLigne(ARow));
}

TInfoColonneService::TInfoColonneService(TFrameConfigAdminWindows* AFrame, TVWSkinListe* AListe, int32_t AGenre)
    : TInfoColonneConfigAdminWindows(
          AFrame, AListe, AGenre,
          QStringList{QStringLiteral("Nom"), QStringLiteral("Version"), QStringLiteral("Etat"), QStringLiteral("Demarrage")}.value(AGenre),
          LoadResString(AGenre == 0 ? SCawColNom : AGenre == 1 ? SCawColVersion : AGenre == 2 ? SCawColEtat : SCawColDemarrage),
          AGenre == 0 ? 380 : AGenre == 1 ? 90 : 130)
{
}

// A service without version numbers shows an empty cell rather than a made-up version.
QString TInfoColonneService::Texte(int32_t AIndex) const
{
    if (!FFrame || AIndex < 0 || AIndex >= FFrame->Services().size()) return {};
    const TypeInfosServiceNT& s = FFrame->Services()[AIndex];
    switch (FGenre) {
    case 0: return s.Titre;
    case 1: return s.Version.Numeros.isEmpty() ? QString() : s.Version.EnChaine();
    case 2: return s.EtatEnChaine();
    default: return s.ModeDemarrageEnChaine();
    }
}

// The state column alone is coloured; the other three return clNone and use the list's normal
// text.
TColor TInfoColonneService::CouleurTexte(int32_t AIndex) const
{
    if (FGenre != 2 || !FFrame || AIndex < 0 || AIndex >= FFrame->Services().size()) return clNone;
    return CouleurEtat(FFrame->Services()[AIndex].Etat);
}

// ---- The frame --------------------------------------------------------------------------------

namespace {

// Starts from a bare list: the columns it comes with are removed, no column is fixed, and one
// fixed row is kept for titles. DefinirOptions then settles the final number of fixed rows.
TVWSkinListe* CreerListe(QWidget* AParent, const char* ANom)
{
    auto* l = new TVWSkinListe(AParent);
    l->setObjectName(QString::fromLatin1(ANom));
    l->setMinimumSize(300, 120);
    l->ViderColonnes();
    l->SetFixedCols(0);
    l->AffecterNombreLignes(0, 0, 0);
    l->SetFixedRows(1);
    return l;
}

// The list's rows, its options and its fixed rows: the title, then the creation line when there is one.
void DefinirOptions(TVWSkinListe* AListe, TOkTOptions AOptions)
{
    AListe->SetOkTOptions(AOptions);
    // fixed rows need a row under them
    const int32_t fixes = AOptions.Contient(TOkTOption::AvecCreation) ? 2 : 1;
    // The order matters: the row count is raised above the fixed rows before they are set, and the
    // data rows are emptied afterwards. A list with creation has 2 fixed rows and so passes
    // through 3 rows here.
    AListe->SetRowCount(fixes + 1);
    AListe->SetFixedRows(fixes);
    AListe->AffecterNombreLignes(0, 0, 0);
    // The bin button follows the deletion option, so a list that may not delete does not offer it.
    AListe->SetAvecBouton(TypeBoutonInterne::bPoubelle, AOptions.Contient(TOkTOption::AvecSuppression));
}

} // namespace

// Settles the user's rights once, then installs the default dialogs and builds the tabs. Later
// code tests FAdministrateur and does not ask the system again. No data is loaded here; that waits
// for Initialiser, which knows the request.
TFrameConfigAdminWindows::TFrameConfigAdminWindows(QWidget* AParent, const QString& AFichierConfigHttp)
    : TVWSkinFrame(AParent), FAdminConfigHttp(std::make_unique<TAdminConfigHttp>(AFichierConfigHttp))
{
    setObjectName(QStringLiteral("FrameConfigAdminWindows"));
    FAdministrateur = AdministrateurDefini() ? AdministrateurDefini()() : HostInfo::IsSuperUser();
    // With neither IP protocol active the frame refuses to exist, so whoever creates it must
    // expect an exception from the constructor.
    if (!FAdminConfigHttp->FIpV4Actif && !FAdminConfigHttp->FIpV6Actif) throw Exception(LoadResString(SCawAucunProtocoleIp));
    // The dialogs are held as functions so that a caller can replace a question or an editor
    // without changing the operations that use it. Several operations test them for being empty,
    // but Confirmer is called without a test and must stay set.
    Confirmer = [](const QString& AQuestion) { return MessageConfirmation(AQuestion, QString()) == mrYes; };
    AfficherMessage = [](const QString& AMessage, uint8_t AGenre) {
        MessageSimple(true, AMessage, QString(), AGenre, TMsgDlgButtons{TMsgDlgBtn::mbClose}, nullptr, true, true, 0, 0);
    };
    EditerDroits = [this](const QString& APrefixe, const QString& ASddl) { return EditerDroitsSddl(this, APrefixe, ASddl); };
    // An empty text stands for a cancelled choice. CreerLiaisons then finds it in no entry and
    // stops without a message.
    ChoisirCertificat = [this](const QStringList& AChoix) {
        bool ok = false;
        const QString c = QInputDialog::getItem(this, LoadResString(SCawColCertificat), LoadResString(SCawChoixCertificat), AChoix,
                                                0, false, &ok);
        return ok ? c : QString();
    };
    SaisirPrefixe = [this](QString& APrefixe) {
        TVelloriaListe* grille = ListeReservations->Liste();
        TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
        // The last fixed row is the creation line, so the input opens over it. Leaving the input
        // in any way other than Return counts as a cancel, even if text was typed.
        const int32_t ligne = grille->FixedRows() - 1;
        return SaisirChaine(grille, grille->CellRect(0, ligne), 10000, false, true, &ValiderParEntree, fin, APrefixe) &&
               fin == TypeToucheDeValidation::tvRetour;
    };
    MontrerCertificat = [this](ICertificat* ACertificat) { AfficherCertificat(window(), ACertificat); };
    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(6, 6, 6, 6);
    Onglets = new TVWPageControl(Contenu());
    Onglets->setObjectName(QStringLiteral("Onglets"));
    disposition->addWidget(Onglets, 1);
    ConstruireReservations();
    ConstruireLiaisons();
    ConstruireServices();
    BtnFermer = new TVWButton(Contenu());
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    BtnFermer->SetCaption(LoadResString(SCawFermer));
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnFermer);
    disposition->addLayout(bas);
    // The three Construire calls come first because they create the lists, which the shortcuts and
    // event filters below refer to.
    BtnFermer->OnClick = TNotifyEvent::De<&TFrameConfigAdminWindows::BtnFermerClick>(this);
    // the lists keep the keys they are given: the pages still turn with Ctrl+Tab
    for (const bool arriere : {false, true}) {
        // With Shift held, the Tab key arrives as Backtab, hence the different key in the backward
        // sequence.
        auto* page = new QShortcut(arriere ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab) : QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
        page->setContext(Qt::WidgetWithChildrenShortcut);
        connect(page, &QShortcut::activated, this, [this, arriere] {
            const int n = Onglets->count();
            for (int pas = 1; pas < n; ++pas) {
                // Tries the other tabs in turn and wraps around, skipping hidden ones. With three
                // tabs and the first current, going backward looks at (0 + 3 - 1) % 3 = 2, then 1.
                // If no other tab is visible, nothing changes.
                const int i = (Onglets->currentIndex() + (arriere ? n - pas : pas)) % n;
                if (Onglets->isTabVisible(i)) {
                    Onglets->setCurrentIndex(i);
                    return;
                }
            }
        });
    }
    // the last column takes the room the list is given
    for (TVWSkinListe* l : {ListeReservations, ListeLiaisons, ListeServices}) {
        // Both objects are watched: the outer list for its size changes, and the grid inside it
        // for the keys it receives.
        l->installEventFilter(this);
        l->Liste()->installEventFilter(this);
    }
}

// Does two jobs: Escape in a grid closes the window, unless an editor is open there and needs the
// key, and a resized list stretches its last column. The resize event is still passed on; the
// Escape key is consumed.
bool TFrameConfigAdminWindows::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // the grids keep every key: Escape still closes the window, as anywhere else in it
    if (AEvenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvenement)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(AEvenement)->modifiers() == Qt::NoModifier && !EditeurEnPlaceOuvert())
        for (TVWSkinListe* l : {ListeReservations, ListeLiaisons, ListeServices})
            if (AObjet == l->Liste()) {
                if (QWidget* w = window(); w && w != this) w->close();
                return true;
            }
    if (AEvenement->type() == QEvent::Resize)
        for (TVWSkinListe* l : {ListeReservations, ListeLiaisons, ListeServices})
            if (AObjet == l) {
                const int32_t n = l->GetNombreColonnes();
                int32_t autres = 0;
                for (int32_t c = 1; c < n; ++c) autres += l->GetLargeurColonneParNumero(c);
                // What is left once the fixed parts, the other columns and a 2-pixel margin are
                // taken away. For a list of 900 with 20 outside the columns and a first column of
                // 260, the last one gets 618. Results of 80 or less are ignored, so a narrow list
                // keeps a readable column.
                const int32_t reste = l->width() - l->GetLargeurHorsColonnes() - autres - 2;
                if (n > 0 && reste > 80 && reste != l->GetLargeurColonneParNumero(n)) l->SetLargeurColonneParNumero(n, reste);
            }
    return inherited::eventFilter(AObjet, AEvenement);
}

// Queued so that the click handler has finished before the window, and the button inside it, may
// go. The test against this avoids closing the frame itself when it has no window around it.
void TFrameConfigAdminWindows::BtnFermerClick(QObject*)
{
    // closed from the event loop, as a posted close would be
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QWidget* w = window(); w && w != this) w->close();
        },
        Qt::QueuedConnection);
}

TFrameConfigAdminWindows::~TFrameConfigAdminWindows() = default;

// Must be called before a frame is created, since the constructor reads the answer once. An empty
// function restores the system's own test.
void TFrameConfigAdminWindows::DefinirAdministrateur(std::function<bool()> AAdministrateur)
{
    AdministrateurDefini() = std::move(AAdministrateur);
}

// Builds the tab for reserved prefixes. The options come before the columns because they fix how
// many rows stand above the data, and AppliquerColonnes comes after both columns exist.
void TFrameConfigAdminWindows::ConstruireReservations()
{
    OngletReservations = new QWidget;
    OngletReservations->setObjectName(QStringLiteral("OngletReservations"));
    auto* d = new QVBoxLayout(OngletReservations);
    LabelExplicationReservations = new TVWLabel(OngletReservations);
    LabelExplicationReservations->SetWordWrap(true);
    // An ignored horizontal size lets the long explanation wrap to the tab's width instead of
    // forcing the window to be as wide as its text.
    LabelExplicationReservations->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    d->addWidget(LabelExplicationReservations);
    ListeReservations = CreerListe(OngletReservations, "ListeReservations");
    d->addWidget(ListeReservations, 1);
    // without root: no creation line, no deletion, no editing
    DefinirOptions(ListeReservations, FAdministrateur ? TOkTOptions{TOkTOption::AvecCreation, TOkTOption::AvecSuppression,
                                                                    TOkTOption::AvecModification}
                                                      : TOkTOptions{});
    ListeReservations->SetLibelleCreationLong(LoadResString(SCawReserverNouveauPrefixe));
    new TInfoColonneReservation(this, ListeReservations, 0);
    new TInfoColonneReservation(this, ListeReservations, 1);
    ListeReservations->AppliquerColonnes();
    ListeReservations->SurSuppression = [this](QObject*) { SupprimerReservationSelectionnee(); };
    // The grid passes its own row number, so the fixed rows are subtracted to get the index of the
    // reservation.
    ListeReservations->OnDragTitle = [this](QObject*, int32_t, int32_t ARow) {
        return TexteFantome(ListeReservations, ARow - ListeReservations->GetFixedRows());
    };
    Onglets->addTab(OngletReservations, LoadResString(SCawOngletReservations));
}

// Builds the tab for bindings: the creation group, the import button and the list. The boxes start
// from the protocols found active and are locked when the protocol, host name support or the
// administrator's rights are missing.
void TFrameConfigAdminWindows::ConstruireLiaisons()
{
    OngletLiaisons = new QWidget;
    OngletLiaisons->setObjectName(QStringLiteral("OngletLiaisons"));
    auto* d = new QVBoxLayout(OngletLiaisons);
    LabelExplicationLiaisons = new TVWLabel(OngletLiaisons);
    LabelExplicationLiaisons->SetWordWrap(true);
    LabelExplicationLiaisons->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    LabelExplicationLiaisons->SetCaption(LoadResString(SCawExplicationLiaisons) + QStringLiteral("\r\n") +
                                         LoadResString(SCawAttentionAutresProgrammes));
    d->addWidget(LabelExplicationLiaisons);
    GroupeCreationLiaisons = new TVWGroupBox(OngletLiaisons);
    GroupeCreationLiaisons->SetCaption(LoadResString(SCawGroupeCreationLiaisons));
    auto* dc = new QHBoxLayout(GroupeCreationLiaisons);
    auto* libellePort = new TVWLabel(GroupeCreationLiaisons);
    libellePort->SetCaption(LoadResString(SCawColPortTcp) + QStringLiteral(" :"));
    dc->addWidget(libellePort);
    EdPortTcp = new QSpinBox(GroupeCreationLiaisons);
    EdPortTcp->setObjectName(QStringLiteral("EdPortTcp"));
    EdPortTcp->setRange(0, 65535);
    EdPortTcp->setValue(443);
    EdPortTcp->setSingleStep(1);
    dc->addWidget(EdPortTcp);
    cbHote = new TVWCheckBox(GroupeCreationLiaisons);
    cbHote->SetCaption(LoadResString(SCawHotePourSni));
    edHote = new QLineEdit(GroupeCreationLiaisons);
    edHote->setObjectName(QStringLiteral("edHote"));
    cbDefautIpV4 = new TVWCheckBox(GroupeCreationLiaisons);
    cbDefautIpV4->SetCaption(LoadResString(SCawDefautIpV4));
    cbDefautIpV6 = new TVWCheckBox(GroupeCreationLiaisons);
    cbDefautIpV6->SetCaption(LoadResString(SCawDefautIpV6));
    BtnCreerLiaisons = new TVWButton(GroupeCreationLiaisons);
    BtnCreerLiaisons->setObjectName(QStringLiteral("BtnCreerLiaisons"));
    BtnCreerLiaisons->SetCaption(LoadResString(SCawCreerLesLiaisons));
    for (QWidget* w : {static_cast<QWidget*>(cbHote), static_cast<QWidget*>(edHote), static_cast<QWidget*>(cbDefautIpV4),
                       static_cast<QWidget*>(cbDefautIpV6), static_cast<QWidget*>(BtnCreerLiaisons)})
        dc->addWidget(w);
    d->addWidget(GroupeCreationLiaisons);
    auto* import = new TVWGroupBox(OngletLiaisons);
    import->SetCaption(LoadResString(SCawGroupeImport));
    auto* di = new QHBoxLayout(import);
    BtnAssistantImportCertificats = new TVWButton(import);
    BtnAssistantImportCertificats->SetCaption(LoadResString(SCawLancerAssistant));
    di->addWidget(BtnAssistantImportCertificats);
    di->addStretch();
    d->addWidget(import);
    ListeLiaisons = CreerListe(OngletLiaisons, "ListeLiaisons");
    d->addWidget(ListeLiaisons, 1);
    // without root the bindings keep their editing: viewing a certificate
    DefinirOptions(ListeLiaisons, FAdministrateur ? TOkTOptions{TOkTOption::AvecSuppression, TOkTOption::AvecModification}
                                                  : TOkTOptions{TOkTOption::AvecModification});
    for (int32_t g = 0; g < 3; ++g) new TInfoColonneLiaison(this, ListeLiaisons, g);
    ListeLiaisons->AppliquerColonnes();
    ListeLiaisons->SurSuppression = [this](QObject*) { SupprimerLiaisonSelectionnee(); };
    ListeLiaisons->OnDragTitle = [this](QObject*, int32_t, int32_t ARow) {
        return TexteFantome(ListeLiaisons, ARow - ListeLiaisons->GetFixedRows());
    };

    const TAdminConfigHttp& a = *FAdminConfigHttp;
    cbHote->setEnabled(a.FSupporteSni && FAdministrateur);
    edHote->setEnabled(false);
    // The initial state is set without a click, as the handlers are connected further down and
    // SurChangementTypesLiaisons is called once by hand at the end.
    cbDefautIpV4->SetEtatSansClick(a.FIpV4Actif);
    cbDefautIpV4->setEnabled(a.FIpV4Actif && FAdministrateur);
    cbDefautIpV6->SetEtatSansClick(a.FIpV6Actif);
    cbDefautIpV6->setEnabled(a.FIpV6Actif && FAdministrateur);
    BtnCreerLiaisons->setEnabled(FAdministrateur && (a.FSupporteSni || a.FIpV4Actif || a.FIpV6Actif));
    BtnAssistantImportCertificats->setEnabled(FAdministrateur);
    EdPortTcp->setEnabled(FAdministrateur);
    for (TVWCheckBox* c : {cbHote, cbDefautIpV4, cbDefautIpV6})
        c->OnClick = TNotifyEvent::De<&TFrameConfigAdminWindows::TypesLiaisonsClick>(this);
    BtnCreerLiaisons->OnClick = TNotifyEvent::De<&TFrameConfigAdminWindows::BtnCreerLiaisonsClick>(this);
    BtnAssistantImportCertificats->OnClick = TNotifyEvent::De<&TFrameConfigAdminWindows::BtnImportClick>(this);
    // Brings the host field and the button into line with the boxes just set. It must run after
    // their checked and enabled states are final, because it reads both.
    SurChangementTypesLiaisons();
    Onglets->addTab(OngletLiaisons, LoadResString(SCawOngletLiaisons));
}

// Collects the file, and a password for the two suffixes that stand for PKCS #12, then hands over
// to ImporterCertificat. The suffix is compared in lower case, so "PFX" asks for a password too.
// Cancelling either dialog imports nothing.
void TFrameConfigAdminWindows::BtnImportClick(QObject*)
{
    const QString fichier = QFileDialog::getOpenFileName(this, LoadResString(SCawTitreImport), QString(), LoadResString(SCawFiltreImport));
    if (fichier.isEmpty()) return;
    QString motDePasse;
    const QString suffixe = QFileInfo(fichier).suffix().toLower();
    if (suffixe == QLatin1String("p12") || suffixe == QLatin1String("pfx")) {
        bool ok = false;
        motDePasse = QInputDialog::getText(this, LoadResString(SCawTitreImport), LoadResString(SCawMotDePassePkcs12),
                                           QLineEdit::Password, QString(), &ok);
        if (!ok) return;
    }
    ImporterCertificat(fichier, motDePasse);
}

// Builds the services tab. It is the one list with multiple selection, so its operations work on
// sets of services, and the property area follows the selection.
void TFrameConfigAdminWindows::ConstruireServices()
{
    OngletServices = new QWidget;
    OngletServices->setObjectName(QStringLiteral("OngletServices"));
    auto* d = new QVBoxLayout(OngletServices);
    auto* haut = new QHBoxLayout;
    auto* titre = new TVWLabel(OngletServices);
    titre->SetCaption(LoadResString(SCawListeServices));
    haut->addWidget(titre, 1);
    VWbsSkinButtonRefresh = new TVWButton(OngletServices);
    VWbsSkinButtonRefresh->SetCaption(LoadResString(SCawActualiser));
    VWbsSkinButtonRefresh->setToolTip(LoadResString(SCawActualiserListe));
    haut->addWidget(VWbsSkinButtonRefresh);
    d->addLayout(haut);
    ListeServices = CreerListe(OngletServices, "ListeServices");
    DefinirOptions(ListeServices, TOkTOptions{TOkTOption::AvecMultiSelec});
    for (int32_t g = 0; g < 4; ++g) new TInfoColonneService(this, ListeServices, g);
    ListeServices->AppliquerColonnes();
    // each cell's hint is its text
    ListeServices->SurAccederHint = [this](QObject*, int32_t ACol, int32_t ANumero, const QString&, int32_t&) {
        return TexteCellule(ListeServices, ListeServices->GetNumeroColonneAffichee(ACol), ANumero - 1);
    };
    ListeServices->SurForcerHint = [](QObject*, int32_t, const QString&) { return true; };
    ListeServices->SurSelection = [this](QObject*) { SelectionServicesChangee(); };
    d->addWidget(ListeServices, 1);
    auto* proprietes = new TVWGroupBox(OngletServices);
    proprietes->SetCaption(LoadResString(SCawProprietesService));
    auto* dp = new QVBoxLayout(proprietes);
    LabelContenuDescription = new TVWLabel(proprietes);
    LabelContenuDescription->SetWordWrap(true);
    LabelContenuDescription->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    EditExecutable = new TVWPanelEdit(proprietes);
    EditExecutable->setObjectName(QStringLiteral("EditExecutable"));
    EditExecutable->setFixedHeight(22);
    dp->addWidget(LabelContenuDescription);
    dp->addWidget(EditExecutable);
    d->addWidget(proprietes);
    // The actions are made whatever the user's rights, because SelectionServicesChangee sets their
    // text and state each time. The menu that shows them is created later, in Initialiser, for an
    // administrator.
    ActionLancerService = new QAction(LoadResString(SCawLancerLeService), this);
    ActionArreterService = new QAction(LoadResString(SCawArreterLeService), this);
    ActionSupprimerService = new QAction(LoadResString(SCawSupprimerLeService), this);
    connect(ActionLancerService, &QAction::triggered, this, [this] { LancerServices(); });
    connect(ActionArreterService, &QAction::triggered, this, [this] { ArreterServices(); });
    connect(ActionSupprimerService, &QAction::triggered, this, [this] { SupprimerServices(); });
    VWbsSkinButtonRefresh->OnClick = TNotifyEvent::De<&TFrameConfigAdminWindows::BtnActualiserClick>(this);
    Onglets->addTab(OngletServices, LoadResString(SCawOngletServices));
    // Called last: it writes to the property fields and the three actions, which must all exist by
    // then.
    SelectionServicesChangee();
}

void TFrameConfigAdminWindows::BtnActualiserClick(QObject*)
{
    ActualiserServices();
}

void TFrameConfigAdminWindows::TypesLiaisonsClick(QObject*)
{
    SurChangementTypesLiaisons();
}

void TFrameConfigAdminWindows::BtnCreerLiaisonsClick(QObject*)
{
    CreerLiaisons();
}

// Changes the list's row numbers, which start at 1, into indexes starting at 0, in ascending
// order. Row numbers 3 and 1 give 0 and 2. Callers with a single selection take the first value,
// or -1 when there is none.
QList<int32_t> TFrameConfigAdminWindows::LignesSelectionnees(const TVWSkinListe* AListe)
{
    QList<int32_t> r;
    if (!AListe) return r;
    const TypeEnsemble<uint32_t> lignes = AListe->GetLignesSelectionnees();
    for (int32_t i = 0; i < lignes.Count(); ++i) r.append(int32_t(lignes[i]) - 1);
    std::sort(r.begin(), r.end());
    return r;
}

// Replaces the selection by one row; a negative index just clears it. The change is then announced
// explicitly, so that what depends on the selection follows.
void TFrameConfigAdminWindows::SelectionnerLigne(TVWSkinListe* AListe, int32_t AIndex)
{
    if (!AListe) return;
    AListe->ViderSelection();
    if (AIndex >= 0) AListe->SelectionnerLigne(AIndex + 1);
    AListe->SelectionChangee();
}

// Gives the text a cell shows, asked of the column itself, so hints and cells cannot differ. A
// column of another class, or no list, gives an empty text.
QString TFrameConfigAdminWindows::TexteCellule(const TVWSkinListe* AListe, int32_t AColonne, int32_t AIndex)
{
    const auto* c = AListe ? dynamic_cast<const TInfoColonneConfigAdminWindows*>(AListe->GetInfoColonneParNumero(AColonne)) : nullptr;
    return c ? c->Texte(AIndex) : QString();
}

// Text that accompanies a dragged row: the prefix for a reservation, or "host:port ↔ certificate"
// for a binding. Rows outside the data, such as the title, give nothing.
QString TFrameConfigAdminWindows::TexteFantome(const TVWSkinListe* AListe, int32_t AIndex) const
{
    if (AListe == ListeReservations && AIndex >= 0 && AIndex < FReservations.size()) return FReservations[AIndex].PrefixeUrl;
    if (AListe == ListeLiaisons && AIndex >= 0 && AIndex < FLiaisons.size()) {
        const TypeLiaisonCertificat& l = FLiaisons[AIndex];
        return l.StrHote + u':' + l.StrPortTcp + QStringLiteral(" ↔ ") + l.ObjetCertificat;
    }
    return {};
}

// Applies a request in a fixed order: tabs, lists, folder rights, system copy, URL reservation,
// host name, service action. An exception at one step skips the later ones and becomes a notice.
// The result tells the caller whether a tab remains to be shown; false means that only notices are
// pending.
bool TFrameConfigAdminWindows::Initialiser(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions,
                                           IAttente* AAttente)
{
    using C = TypeAffichageConfigAdminWindows;
    FParam = AParam;
    FSessions = ASessions;
    FAttente = AAttente;
    // A working copy: it turns true when a failed reservation brings the pages up, and false when
    // the HTTP configuration cannot be used.
    bool pagesHttp = FParam.Affichages.Contient(C::cawServeurHttp);
    const bool pageServices = FParam.Affichages.Contient(C::cawServices);
    try {
        Onglets->setTabVisible(Onglets->indexOf(OngletReservations), pagesHttp);
        Onglets->setTabVisible(Onglets->indexOf(OngletLiaisons), pagesHttp);
        Onglets->setTabVisible(Onglets->indexOf(OngletServices), pageServices);
        Actualiser();
        if (FAdministrateur && pageServices) {
            // Created once, so a second call on the same frame does not add the actions to another
            // menu.
            if (!MenuServices) {
                MenuServices = new TVWPopupMenu(this);
                MenuServices->addActions({ActionLancerService, ActionArreterService, ActionSupprimerService});
                ListeServices->SetPopupMenu(MenuServices);
            }
        }
        QString explication = LoadResString(SCawExplicationReservations);
        if (!FParam.FiltreReservations.isEmpty())
            explication += u' ' + Format(LoadResString(SCawFiltreReservations), {FParam.FiltreReservations});
        LabelExplicationReservations->SetCaption(explication + QStringLiteral("\r\n") + LoadResString(SCawAttentionAutresProgrammes));
        if (FAdministrateur && !FParam.DossierConfig.isEmpty()) {
            OuvrirDossierConfigAuGroupe(FParam.DossierConfig);
            SignalerMessage(Format(LoadResString(SCawDroitsDossierModifies), {FParam.DossierConfig}), 3);
        }
        if (FParam.ChangerConfigHttpSysteme && FSessions) FSessions->CopierConfigVelloriaVersConfigSysteme();
        if (!FParam.UrlAReserver.isEmpty()) {
            if (FAdminConfigHttp->FSansSupportHttpApi) throw Exception(LoadResString(SCawHttpNonDisponible));
            if (FAdminConfigHttp->FAccesRefuse && FAdministrateur) throw Exception(LoadResString(SCawIlFautAdministrateur));
            // The prefix is compared character for character with those just loaded by Actualiser,
            // so the lists must be fresh before this search.
            const auto existante = std::find_if(FReservations.cbegin(), FReservations.cend(), [this](const TypeReservationUrl& r) {
                return r.PrefixeUrl == FParam.UrlAReserver;
            });
            if (existante != FReservations.cend()) {
                SelectionnerReservation(existante->PrefixeUrl);
                // For an https prefix the binding form is prepared with the same port, since such
                // a service needs a certificate there as the next step.
                if (existante->PrefixeUrlDecompose.Https) EdPortTcp->setValue(existante->PrefixeUrlDecompose.PortTcp);
                if (FAdministrateur) SignalerMessage(Format(LoadResString(SCawPrefixeDejaReserve), {FParam.UrlAReserver}), 3);
            } else if (!FAdministrateur) {
                throw Exception(LoadResString(SCawIlFautAdministrateurConsulter));
            } else {
                try {
                    ReserverPrefixe(FParam.UrlAReserver);
                } catch (...) {
                    // The request may have hidden the HTTP pages. When its reservation fails they
                    // are shown and filled, so the user can deal with it by hand. The flag must be
                    // added before Actualiser, which loads reservations and bindings only when it
                    // is set.
                    if (!pagesHttp) {
                        pagesHttp = true;
                        FParam.Affichages.Inclure(C::cawServeurHttp);
                        Onglets->setTabVisible(Onglets->indexOf(OngletReservations), true);
                        Onglets->setTabVisible(Onglets->indexOf(OngletLiaisons), true);
                        Actualiser();
                    }
                    // Passed on so that the outer handler turns it into a notice and the remaining
                    // steps are skipped.
                    throw;
                }
            }
        }
        if (FAdministrateur && FAdminConfigHttp->FSupporteSni && !FParam.HotePourLiaisonSni.trimmed().isEmpty()) {
            // The host is put in the same trimmed, lower-case form that CreerLiaisons gives it,
            // then its box is ticked so the form is ready to use.
            edHote->setText(FParam.HotePourLiaisonSni.trimmed().toLower());
            cbHote->SetChecked(true);
        }
        if (FAdministrateur && FParam.ServiceWindows.Action != TypeGenreActionServiceWindows::GASW_Aucune)
            ActionDeService(FParam.ServiceWindows, FParam.ModeSilencieux, FParam.SansMessageReussite);
    } catch (const std::exception& e) {
        SignalerMessage(TexteException(e), 0);
    }
    // Outside the try block, so it is also applied after a failed step. Pages that cannot work are
    // hidden again with a notice; an ordinary user who was refused access keeps them, to be told
    // below that they are for reading.
    if (pagesHttp && (FAdminConfigHttp->FSansSupportHttpApi || (FAdministrateur && FAdminConfigHttp->FAccesRefuse))) {
        SignalerMessage(LoadResString(FAdminConfigHttp->FSansSupportHttpApi ? SCawHttpNonDisponible : SCawIlFautAdministrateurReservations), 3);
        pagesHttp = false;
        Onglets->setTabVisible(Onglets->indexOf(OngletReservations), false);
        Onglets->setTabVisible(Onglets->indexOf(OngletLiaisons), false);
    }
    const bool page = pagesHttp || pageServices;
    if (!FAdministrateur && page) SignalerMessage(LoadResString(SCawIlFautAdministrateurConsulter), 3);
    if (page) {
        // Opens on the first tab still visible, because the one that was current may just have
        // been hidden.
        for (int i = 0; i < Onglets->count(); ++i)
            if (Onglets->isTabVisible(i)) {
                Onglets->setCurrentIndex(i);
                break;
            }
    }
    return page;
}

// Reloads the data the request covers and empties the rest, then refills the three lists. The
// rights texts are made after sorting, as they are matched to the reservations by index.
void TFrameConfigAdminWindows::Actualiser()
{
    if (FParam.Affichages.Contient(TypeAffichageConfigAdminWindows::cawServeurHttp)) {
        FReservations = FAdminConfigHttp->ListerReservationsUrl();
        TAdminConfigHttp::TrierListeReservationsUrl(FReservations);
        FDroitsReservations = TAdminConfigHttp::DroitsEnClair(FReservations, false);
        FLiaisons = FAdminConfigHttp->ListerLiaisonsCertificats();
    } else {
        FReservations.clear();
        FDroitsReservations.clear();
        FLiaisons.clear();
    }
    RemplirReservations();
    RemplirLiaisons();
    ActualiserServices();
}


// Refills the grid and puts the selection back by position, not by prefix. After the last of five
// rows is deleted, index 4 no longer exists and nothing is selected.
void TFrameConfigAdminWindows::RemplirReservations()
{
    const int32_t avant = LignesSelectionnees(ListeReservations).value(0, -1);
    ListeReservations->AffecterNombreLignes(int32_t(FReservations.size()), 0, 0);
    ListeReservations->ViderSelection();
    // each row as high as its rights have lines
    const int32_t fixes = ListeReservations->GetFixedRows();
    const int32_t hauteur = ListeReservations->GetDefaultRowHeight();
    for (int32_t i = 0; i < FReservations.size(); ++i) {
        // One grid line per line of rights, with a minimum of one: three lines make the row three
        // default heights. The separator must be the one DroitsEnClair puts in, which Texte also
        // replaces.
        const int32_t lignes = std::max<int32_t>(1, int32_t(FDroitsReservations.value(i).split(QStringLiteral("\r\n")).size()));
        ListeReservations->SetRowHeights(fixes + i, lignes * hauteur);
    }
    if (avant >= 0 && avant < FReservations.size()) ListeReservations->SelectionnerLigne(avant + 1);
    ListeReservations->Invalidate();
}

void TFrameConfigAdminWindows::RemplirLiaisons()
{
    ListeLiaisons->AffecterNombreLignes(int32_t(FLiaisons.size()), 0, 0);
    ListeLiaisons->ViderSelection();
    ListeLiaisons->Invalidate();
}

// Reloads the services and selects again those that were selected, recognised by identifier
// because their rows may have moved. The old selection must be read first, while its row numbers
// still match FServices.
void TFrameConfigAdminWindows::ActualiserServices()
{
    QStringList selection;
    for (const TypeInfosServiceNT& s : ServicesSelectionnes()) selection.append(s.Ident);
    // Sorted because binary_search below needs it; the order itself has no other use.
    std::sort(selection.begin(), selection.end());
    FServices = FParam.Affichages.Contient(TypeAffichageConfigAdminWindows::cawServices)
                    ? TServiceControlManager::ListerServicesVelloria(QString(), QString())
                    : QList<TypeInfosServiceNT>();
    ListeServices->AffecterNombreLignes(int32_t(FServices.size()), 0, 0);
    ListeServices->ViderSelection();
    for (int32_t i = 0; i < FServices.size(); ++i)
        if (std::binary_search(selection.cbegin(), selection.cend(), FServices[i].Ident)) ListeServices->SelectionnerLigne(i + 1);
    ListeServices->Invalidate();
    // Called even if the same services stay selected, since their state may have changed and the
    // actions depend on it.
    SelectionServicesChangee();
}

// Returns copies, in row order. Callers can go on using them while a change of state reloads
// FServices.
QList<TypeInfosServiceNT> TFrameConfigAdminWindows::ServicesSelectionnes() const
{
    QList<TypeInfosServiceNT> r;
    for (int32_t l : LignesSelectionnees(ListeServices))
        if (l >= 0 && l < FServices.size()) r.append(FServices[l]);
    return r;
}

// Shows the program and description for one service, a count for several, and nothing for none. It
// then enables and words the three actions.
void TFrameConfigAdminWindows::SelectionServicesChangee()
{
    const QList<TypeInfosServiceNT> selection = ServicesSelectionnes();
    if (selection.size() == 1) {
        EditExecutable->SetCaption(selection[0].Executable);
        LabelContenuDescription->SetCaption(selection[0].Description);
    } else if (selection.size() > 1) {
        EditExecutable->SetCaption(Format(LoadResString(SCawServicesSelectionnes), {int32_t(selection.size())}));
        LabelContenuDescription->SetCaption(QString());
    } else {
        EditExecutable->SetCaption(QString());
        LabelContenuDescription->SetCaption(QString());
    }
    EditExecutable->setEnabled(selection.size() == 1 && FAdministrateur);
    LabelContenuDescription->setEnabled(selection.size() == 1 && FAdministrateur);
    int arretes = 0, lances = 0;
    // Counted separately so that a mixed selection works. Two stopped services and a running one
    // offer "Lancer les services" and "Arrêter le service", each acting on the services it suits.
    for (const TypeInfosServiceNT& s : selection) {
        if (EstArreteOuSuspendu(s)) ++arretes;
        if (s.Etat == 4) ++lances;
    }
    ActionLancerService->setEnabled(FAdministrateur && arretes > 0);
    ActionSupprimerService->setEnabled(FAdministrateur && arretes > 0);
    ActionArreterService->setEnabled(FAdministrateur && lances > 0);
    ActionLancerService->setText(LoadResString(arretes > 1 ? SCawLancerLesServices : SCawLancerLeService));
    ActionSupprimerService->setText(LoadResString(arretes > 1 ? SCawSupprimerLesServices : SCawSupprimerLeService));
    ActionArreterService->setText(LoadResString(lances > 1 ? SCawArreterLesServices : SCawArreterLeService));
}

// Lets the window close unless an administrator asked for an https prefix that is reserved but has
// no valid binding on its port. The user may then close all the same, or stay and find the binding
// tab open with the port filled in.
bool TFrameConfigAdminWindows::FermetureAutorisee()
{
    if (!FAdministrateur || FParam.UrlAReserver.isEmpty()) return true;
    TypeReservationUrl r = TypeReservationUrl::Create(FParam.UrlAReserver, QString());
    if (!FAdminConfigHttp->ChercherReservationParPrefixe(r) || !r.PrefixeUrlDecompose.Https) return true;
    try {
        // A failed check arrives as an exception whose text becomes the first part of the
        // question; a normal return means the window may close.
        FAdminConfigHttp->VerifierLiaisonsCertificatsAveclePort(r.PrefixeUrlDecompose.PortTcp);
    } catch (const std::exception& e) {
        if (Confirmer(TexteException(e) + QStringLiteral("\r\n") + LoadResString(SCawFermerMalgreTout))) return true;
        EdPortTcp->setValue(r.PrefixeUrlDecompose.PortTcp);
        Onglets->setCurrentWidget(OngletLiaisons);
        return false;
    }
    return true;
}

// Posts the notice instead of showing it, so a method can finish its work before a dialog opens.
// One notice is held at a time, with its text and kind in members until event() takes them.
void TFrameConfigAdminWindows::SignalerMessage(const QString& AMessage, uint8_t AGenre)
{
    // a second notice while one waits is dropped
    if (FMessageEnAttente) return;
    FMessageEnAttente = true;
    FMessage = AMessage;
    FGenreMessage = AGenre;
    QCoreApplication::postEvent(this, new QEvent(TypeEvenementNotice));
}

bool TFrameConfigAdminWindows::event(QEvent* AEvenement)
{
    if (AEvenement->type() == TypeEvenementNotice) {
        if (FMessageEnAttente) {
            // The notice is copied and the members released before it is shown. The dialog runs
            // its own event loop, and a notice raised during that time must find the place free.
            const QString message = FMessage;
            const uint8_t genre = FGenreMessage;
            FMessageEnAttente = false;
            FMessage.clear();
            if (AfficherMessage) AfficherMessage(message, genre);
        }
        return true;
    }
    // Refreshes when the key is released, so holding it down does not reload the lists repeatedly.
    // Returning true keeps the window from handling the same release again.
    if (AEvenement->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(AEvenement)->key() == Qt::Key_F5) {
        Actualiser();
        return true;
    }
    return inherited::event(AEvenement);
}

// Shows an error at once, for operations the user has just started. An exception without text
// shows nothing.
void TFrameConfigAdminWindows::Signaler(const std::exception& AException)
{
    const QString message = TexteException(AException);
    if (!message.isEmpty() && AfficherMessage) AfficherMessage(message, 0);
}

// Finds the row again after a reload by its exact prefix. If the prefix is no longer there, the
// selection is left as it is.
void TFrameConfigAdminWindows::SelectionnerReservation(const QString& APrefixe)
{
    for (int i = 0; i < FReservations.size(); ++i)
        if (FReservations[i].PrefixeUrl == APrefixe) {
            SelectionnerLigne(ListeReservations, i);
            return;
        }
}

// Creates a reservation with the standard rights, then reloads, selects and reports it. Refusals
// and failures are thrown, not shown: Initialiser turns them into a notice, and
// NouvelleReservation displays them.
void TFrameConfigAdminWindows::ReserverPrefixe(const QString& APrefixe)
{
    if (!FAdministrateur) throw Exception(LoadResString(SCawIlFautAdministrateur));
    // the window's buttons pass the request's checks: any program of the session can press them
    VerifierPrefixeUrl(APrefixe, QStringLiteral("UrlAReserver"));
    try {
        FAdminConfigHttp->CreerReservation(TypeReservationUrl::Create(APrefixe, QString::fromLatin1(SddlReservation)));
    } catch (...) {
        // The list is reloaded on failure too, so the user sees what the configuration really
        // contains before reading the error.
        Actualiser();
        throw;
    }
    Actualiser();
    SelectionnerReservation(APrefixe);
    SignalerMessage(Format(LoadResString(SCawPrefixeReserve), {APrefixe}), 3);
}

// Deletes the selected reservation after a question. The checks are repeated here, so the method
// does nothing without rights or without a valid row, however it is called.
void TFrameConfigAdminWindows::SupprimerReservationSelectionnee()
{
    const int ligne = LignesSelectionnees(ListeReservations).value(0, -1);
    if (!FAdministrateur || ligne < 0 || ligne >= FReservations.size()) return;
    // A copy, because Actualiser replaces FReservations before the prefix is used in the message.
    // A reference would no longer be valid.
    const TypeReservationUrl r = FReservations[ligne];
    if (!Confirmer(Format(LoadResString(SCawConfirmerSuppressionReservation), {r.PrefixeUrl}))) return;
    try {
        FAdminConfigHttp->SupprimerReservation(r);
        Actualiser();
        if (AfficherMessage) AfficherMessage(Format(LoadResString(SCawReservationSupprimee), {r.PrefixeUrl}), 3);
    } catch (const std::exception& e) {
        Actualiser();
        Signaler(e);
    }
}

// Edits the rights of the selected reservation. There is no change in place: the old reservation
// is removed and another is created for the same prefix, so the new text is checked completely
// before the removal.
void TFrameConfigAdminWindows::ModifierDroitsReservationSelectionnee()
{
    const int ligne = LignesSelectionnees(ListeReservations).value(0, -1);
    if (!FAdministrateur || ligne < 0 || ligne >= FReservations.size() || !EditerDroits) return;
    const TypeReservationUrl r = FReservations[ligne];
    try {
        // GA is shown as its two parts so that both boxes appear ticked. The later comparison is
        // made with this displayed text; comparing with the stored one would see a change where
        // the user made none.
        const QString montre = QString(r.Sddl).replace(QStringLiteral("GA"), QStringLiteral("GXGW"));
        QString sddl = EditerDroits(r.PrefixeUrl, montre);
        // cancelled, or saved as it was: the reservation stays untouched
        if (sddl.isEmpty() || sddl == montre) return;
        // GXGW goes back to GA, undoing the replacement made for display, so an entry with both
        // boxes ticked is stored in the short form.
        sddl.replace(QStringLiteral("GXGW"), QStringLiteral("GA"));
        // Drops the two letters after "D:", so that "D:AR(A;;GX;;;BU)" becomes "D:(A;;GX;;;BU)".
        if (sddl.startsWith(QLatin1String("D:AR"))) sddl.remove(2, 2);
        bool presente = false, nulle = false;
        QList<TypeAceSddl> aces;
        if (!LireDaclSddl(sddl, presente, nulle, aces)) throw Exception(Format(LoadResString(SCawDroitsIllisibles), {sddl}));
        try {
            FAdminConfigHttp->SupprimerReservation(r);
            FAdminConfigHttp->CreerReservation(TypeReservationUrl::Create(r.PrefixeUrl, sddl));
        } catch (...) {
            Actualiser();
            throw;
        }
        Actualiser();
        SelectionnerReservation(r.PrefixeUrl);
    } catch (const std::exception& e) {
        Signaler(e);
    }
}

// Keeps the creation form coherent: the host can be typed only when its box is ticked and
// available, and the button needs at least one ticked box. Its caption is singular for exactly one
// binding and plural otherwise.
void TFrameConfigAdminWindows::SurChangementTypesLiaisons()
{
    edHote->setEnabled(cbHote->Checked() && cbHote->isEnabled());
    const int n = int(cbHote->Checked()) + int(cbDefautIpV4->Checked()) + int(cbDefautIpV6->Checked());
    BtnCreerLiaisons->SetCaption(LoadResString(n == 1 ? SCawCreerLaLiaison : SCawCreerLesLiaisons));
    BtnCreerLiaisons->setEnabled(FAdministrateur && n > 0);
}

// Creates one binding per ticked box, all with the same certificate and port. Port, host and
// certificate are checked before the first one is written. Cancelling the choice of certificate
// leaves everything as it was.
void TFrameConfigAdminWindows::CreerLiaisons()
{
    if (!FAdministrateur) return;
    try {
        const int port = EdPortTcp->value();
        VerifierPortTcp(port, QStringLiteral("Port TCP"));
        const QString hote = edHote->text().trimmed().toLower();
        if (cbHote->Checked()) {
            if (hote.isEmpty()) throw Exception(LoadResString(SCawHoteObligatoire));
            VerifierHote(hote, QStringLiteral("Hôte"));
        }
        const RefPtr<IMagasinCertificats> magasin = OuvrirMagasinCertificats(QStringLiteral("MY"), true);
        const QList<RefPtr<ICertificat>> certificats = magasin->ListerCertificats();
        if (certificats.isEmpty()) throw Exception(LoadResString(SCawAucunCertificat));
        QStringList choix;
        // The fingerprint follows the friendly name, so two certificates with the same name remain
        // distinct and the chosen text leads back to a single position.
        for (const RefPtr<ICertificat>& c : certificats)
            choix.append(c->GetNomConvivial() + QStringLiteral(" (") + c->GetEmpreinteSha1().EnHexa() + u')');
        const QString choisi = ChoisirCertificat ? ChoisirCertificat(choix) : QString();
        const qsizetype n = choix.indexOf(choisi);
        if (n < 0) return;
        const RefPtr<ICertificat> certificat = certificats[n];
        VerifierCertificatServeurTLS(certificat.Get());
        // the web services read the key through their group, no one else
        OuvrirCleAuGroupe(magasin->GetHandle(), certificat->GetEmpreinteSha1().EnHexa() + QStringLiteral(".key"));
        // What the bindings have in common: certificate, store and application identifier. Each
        // branch copies it and adds its own address, so nothing set for one passes to the next.
        TypeLiaisonCertificat base;
        base.Sha1Certificat = certificat->GetEmpreinteSha1();
        base.NomMagasin = QStringLiteral("MY");
        base.AppId = AppIdLiaisons;
        int creees = 0;
        try {
            if (cbHote->Checked()) {
                try {
                    // The certificate must suit the typed host. Whatever the reason of a refusal,
                    // it is replaced by a message that names this host. The default bindings have
                    // no host to compare with.
                    TesterCertificatServeurTLS(hote, certificat.Get());
                } catch (const std::exception&) {
                    throw Exception(Format(LoadResString(SCawCertificatHote), {hote}));
                }
                TypeLiaisonCertificat l = base;
                // The host binding uses the IPv4 wildcard address with the port, as the default
                // IPv4 one does; the filled Hote is what distinguishes them.
                l.MasqueReseau = ChaineEnAdresseWinsock(AF_INET, QStringLiteral("0.0.0.0:%1").arg(port));
                l.Hote = hote;
                FAdminConfigHttp->CreerLiaisonCertificat(l);
                ++creees;
            }
            if (cbDefautIpV4->Checked()) {
                TypeLiaisonCertificat l = base;
                l.MasqueReseau = ChaineEnAdresseWinsock(AF_INET, QStringLiteral("0.0.0.0:%1").arg(port));
                FAdminConfigHttp->CreerLiaisonCertificat(l);
                ++creees;
            }
            if (cbDefautIpV6->Checked()) {
                TypeLiaisonCertificat l = base;
                l.MasqueReseau = ChaineEnAdresseWinsock(AF_INET6, QStringLiteral("[::]:%1").arg(port));
                FAdminConfigHttp->CreerLiaisonCertificat(l);
                ++creees;
            }
        } catch (...) {
            // Bindings made before the failure stay in place. With the first two boxes ticked and
            // the second binding failing, this reload shows the first before the error is
            // displayed.
            Actualiser();
            throw;
        }
        Actualiser();
        if (AfficherMessage) AfficherMessage(LoadResString(creees == 1 ? SCawLiaisonCreee : SCawLiaisonsCreees), 3);
    } catch (const std::exception& e) {
        Signaler(e);
    }
}

// Deletes the selected binding after a question. It works on a copy, since the reload replaces
// FLiaisons before the certificate's name is used in the message. On failure the list is reloaded
// before the error is shown.
void TFrameConfigAdminWindows::SupprimerLiaisonSelectionnee()
{
    const int ligne = LignesSelectionnees(ListeLiaisons).value(0, -1);
    if (!FAdministrateur || ligne < 0 || ligne >= FLiaisons.size()) return;
    const TypeLiaisonCertificat l = FLiaisons[ligne];
    if (!Confirmer(Format(LoadResString(SCawConfirmerSuppressionLiaison), {l.ObjetCertificat}))) return;
    try {
        FAdminConfigHttp->SupprimerLiaisonCertificat(l);
        Actualiser();
        if (AfficherMessage) AfficherMessage(Format(LoadResString(SCawLiaisonSupprimee), {l.ObjetCertificat}), 3);
    } catch (const std::exception& e) {
        Actualiser();
        Signaler(e);
    }
}

// Reads a certificate, with its key when there is one, and adds it to the store. The password
// serves the PKCS #12 branch and AFichierCle the other. Any failure is displayed here and nothing
// is thrown to the caller.
void TFrameConfigAdminWindows::ImporterCertificat(const QString& AFichier, const QString& AMotDePasse,
                                                  const QString& AFichierCle)
{
    if (!FAdministrateur) return;
    try {
        QFile f(AFichier);
        // Files above 1 MiB (1,048,576 bytes) are refused with the same message as unreadable
        // ones, before their content is loaded into memory.
        if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024)
            throw Exception(Format(LoadResString(SCawCertificatIllisible), {AFichier}));
        const QByteArray octets = f.readAll();
        RefPtr<ICertificat> certificat;
        const QString suffixe = QFileInfo(AFichier).suffix().toLower();
        if (suffixe == QLatin1String("p12") || suffixe == QLatin1String("pfx")) {
            // d2i_PKCS12 moves the pointer it is given, so it works on a separate variable and not
            // on the array's own.
            const unsigned char* p = reinterpret_cast<const unsigned char*>(octets.constData());
            PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(octets.size()));
            EVP_PKEY* cle = nullptr;
            X509* x509 = nullptr;
            const QByteArray mdp = AMotDePasse.toUtf8();
            // A container without a certificate also counts as a failure, even when it parses: a
            // key alone cannot be put in the store as a certificate.
            const bool ok = p12 && PKCS12_parse(p12, mdp.constData(), &cle, &x509, nullptr) == 1 && x509;
            if (p12) PKCS12_free(p12);
            if (!ok) {
                // A certificate or key obtained before the failure must be freed here, since the
                // exception leaves no one else to do it.
                if (cle) EVP_PKEY_free(cle);
                if (x509) X509_free(x509);
                throw Exception(Format(LoadResString(SCawCertificatIllisible), {AFichier}));
            }
            certificat = CreerCertificat(x509, false, cle);
        } else {
            QByteArray cle;
            // The key comes from its own file if one is named, otherwise from the certificate file
            // when that contains a private key block. With neither, the certificate is loaded
            // alone.
            if (!AFichierCle.isEmpty()) {
                QFile fc(AFichierCle);
                if (!fc.open(QIODevice::ReadOnly) || fc.size() > 1024 * 1024)
                    throw Exception(Format(LoadResString(SCawCertificatIllisible), {AFichierCle}));
                cle = fc.readAll();
            } else if (octets.contains("PRIVATE KEY-----")) {
                cle = octets;
            }
            certificat = cle.isEmpty() ? ChargerCertificat(octets) : ChargerCertificatEtCle(octets, cle);
        }
        const RefPtr<IMagasinCertificats> magasin = OuvrirMagasinCertificats(QStringLiteral("MY"), true);
        const RefPtr<ICertificat> ajoute = magasin->AjouterCertificat(certificat.Get(), QString());
        // The file name is built from the fingerprint the store reports, in the same way as in
        // CreerLiaisons. Without a private key there is no file whose access must be opened.
        if (ajoute->PossedeClePrivee())
            OuvrirCleAuGroupe(magasin->GetHandle(), ajoute->GetEmpreinteSha1().EnHexa() + QStringLiteral(".key"));
        Actualiser();
        if (AfficherMessage) AfficherMessage(Format(LoadResString(SCawCertificatImporte), {ajoute->GetNomConvivial()}), 3);
    } catch (const std::exception& e) {
        Signaler(e);
    }
}

// Carries out the service action of a request. The outcome is posted as a notice: failure unless
// the mode is silent, success unless either flag forbids it. The list is reloaded whatever the
// action.
void TFrameConfigAdminWindows::ActionDeService(const TypeParamGestionServiceWindows& AService, bool AModeSilencieux,
                                               bool ASansMessageReussite)
{
    using A = TypeGenreActionServiceWindows;
    bool succes = false;
    QString texte;
    // a request built by the window passes the request's checks too
    TypeParamConfigAdminWindows verification;
    verification.ServiceWindows = AService;
    // Its result is not read, so a refused request has to come as an exception, which leaves this
    // method before a service is touched.
    VerifierParamConfigAdminWindows(verification);
    // Reads the service afresh, which matters after an installation: the new service is in no list
    // yet. An unknown service gives false, like a failed change.
    const auto etat = [&](uint32_t AEtat) {
        TypeInfosServiceNT infos;
        if (!TServiceControlManager::GetInfosServiceNT(AService.Identifiant, infos)) return false;
        return ChangerEtatService(infos, AEtat);
    };
    switch (AService.Action) {
    case A::GASW_Creation:
    case A::GASW_CreationDemarrage:
        // no account: the product's service account runs it, never root
        VerifierCompteService(QString());
        succes = TServiceControlManager::InstallerServiceNT(AService.Identifiant, AService.Titre, AService.Description,
                                                            AService.Executable, AService.LigneDeCommande, QString(),
                                                            QString(), AService.Dependances, true, true);
        // From here success means installed and started; a service that installs but does not
        // start is reported as a failure.
        if (succes && AService.Action == A::GASW_CreationDemarrage) succes = etat(4);
        texte = Format(LoadResString(SCawServiceInstalle), {AService.NomApplication});
        break;
    case A::GASW_Suppression:
        succes = TServiceControlManager::DesinstallerServiceNT(AService.Identifiant);
        texte = Format(LoadResString(SCawServiceDesinstalle), {AService.NomApplication});
        break;
    case A::GASW_SuppressionServicesWindowsVelloria:
        TServiceControlManager::DesinstallerServicesVelloria(AService.CritereTitre, texte);
        succes = true;
        break;
    // Starting and stopping leave texte empty, so their success produces no notice.
    case A::GASW_Demarrage: succes = etat(4); break;
    case A::GASW_Arret: succes = etat(1); break;
    default: break;
    }
    ActualiserServices();
    if (AModeSilencieux) return;
    if (!succes) SignalerMessage(LoadResString(SCawRenouvelerPlusTard), 0);
    else if (!texte.isEmpty() && !ASansMessageReussite) SignalerMessage(texte, 3);
}

// Asks for the state and tells the user why it was not reached. Callers pass 4 to start, 1 to stop
// and 0 to delete. AService must not refer to an element of FServices: the reload replaces that
// list while its title is still needed for the message.
bool TFrameConfigAdminWindows::ChangerEtatService(const TypeInfosServiceNT& AService, uint32_t AEtat)
{
    uint32_t obtenu = 0, code = 0;
    try {
        const bool ok = TServiceControlManager::ChangerEtatServiceNT(AService.Ident, AEtat, FAttente.Get(), obtenu, code);
        // Reloaded before the result is examined, so the list shows the state reached behind the
        // message, whether the change succeeded or not.
        ActualiserServices();
        if (ok) return true;
        QString message;
        // The order of the tests counts: a service found in one of these states is reported as
        // slow, whatever the code. The three particular codes are considered only when starting,
        // and anything else gives the general message.
        if (obtenu == 2 || obtenu == 3 || obtenu == 5 || obtenu == 6) message = Format(LoadResString(SCawServiceTarde), {AService.Titre});
        else if (AEtat == 4 && code == 1000) message = Format(LoadResString(SCawServiceMiseAJour), {AService.Titre});
        else if (AEtat == 4 && code == 1001) message = LoadResString(SCawServiceMaxInstances);
        else if (AEtat == 4 && code == 1002) message = LoadResString(SCawServiceMemeLigne);
        else message = Format(LoadResString(SCawServiceEchec), {AService.Titre});
        if (AfficherMessage) AfficherMessage(message, 3);
    } catch (const std::exception& e) {
        ActualiserServices();
        if (AfficherMessage)
            AfficherMessage(Format(LoadResString(SCawServiceEchec), {AService.Titre}) + QStringLiteral("\r\n") + TexteException(e), 3);
    }
    return false;
}

namespace {

// The qualifying selected services, in row order; one question, then each until the first failure.
void AppliquerAuxServices(TFrameConfigAdminWindows& AFrame, const QList<TypeInfosServiceNT>& AServices,
                          const TResourceString& AUn, const TResourceString& APlusieurs,
                          const std::function<bool(const TypeInfosServiceNT&)>& AAction)
{
    if (AServices.isEmpty()) return;
    // The service is named when there is one; for several the question is general. An empty set
    // has already returned, so no pointless question is asked.
    const QString question = AServices.size() == 1 ? Format(LoadResString(AUn), {AServices[0].Titre}) : LoadResString(APlusieurs);
    if (!AFrame.Confirmer(question)) return;
    for (const TypeInfosServiceNT& s : AServices)
        if (!AAction(s)) break;
}

} // namespace

// Starts the selected services that are stopped or suspended and ignores the others. The services
// are copied first, as each change reloads the list they came from.
void TFrameConfigAdminWindows::LancerServices()
{
    if (!FAdministrateur) return;
    QList<TypeInfosServiceNT> choisis;
    for (const TypeInfosServiceNT& s : ServicesSelectionnes())
        if (EstArreteOuSuspendu(s)) choisis.append(s);
    AppliquerAuxServices(*this, choisis, SCawDemarrerLeService, SCawDemarrerLesServices, [this](const TypeInfosServiceNT& s) {
        try {
            // Checked just before the change for each service. A refusal is displayed and returns
            // false, which ends the series; services already started stay started.
            VerifierServiceDeLaFamille(s.Ident);
        } catch (const std::exception& e) {
            Signaler(e);
            return false;
        }
        return ChangerEtatService(s, 4);
    });
}

// Same path as LancerServices, for the selected services in state 4; those still starting or
// stopping are left alone.
void TFrameConfigAdminWindows::ArreterServices()
{
    if (!FAdministrateur) return;
    QList<TypeInfosServiceNT> choisis;
    for (const TypeInfosServiceNT& s : ServicesSelectionnes())
        if (s.Etat == 4) choisis.append(s);
    AppliquerAuxServices(*this, choisis, SCawArreterLeServiceQ, SCawArreterLesServicesQ, [this](const TypeInfosServiceNT& s) {
        try {
            VerifierServiceDeLaFamille(s.Ident);
        } catch (const std::exception& e) {
            Signaler(e);
            return false;
        }
        return ChangerEtatService(s, 1);
    });
}

// Deletes the selected services that are stopped or suspended; running ones must be stopped first.
// Deletion goes through ChangerEtatService with 0, so it shares its reload and messages.
void TFrameConfigAdminWindows::SupprimerServices()
{
    if (!FAdministrateur) return;
    QList<TypeInfosServiceNT> choisis;
    for (const TypeInfosServiceNT& s : ServicesSelectionnes())
        if (EstArreteOuSuspendu(s)) choisis.append(s);
    AppliquerAuxServices(*this, choisis, SCawSupprimerLeServiceQ, SCawSupprimerLesServicesQ, [this](const TypeInfosServiceNT& s) {
        try {
            VerifierServiceDeLaFamille(s.Ident);
        } catch (const std::exception& e) {
            Signaler(e);
            return false;
        }
        return ChangerEtatService(s, 0);
    });
}

// ---- The window ------------------------------------------------------------------------------


void TFrameConfigAdminWindows::NouvelleReservation()
{
    if (!FAdministrateur || !SaisirPrefixe) return;
    // A proposal placed in the input. It is reserved only if the user confirms it, and
    // ReserverPrefixe checks the text whether it was changed or not.
    QString prefixe = QStringLiteral("http://+:80/");
    if (!SaisirPrefixe(prefixe)) return;
    try {
        ReserverPrefixe(prefixe);
    } catch (const std::exception& e) {
        Signaler(e);
    }
}

// Opens the certificate of a binding, which needs no administrator's rights. An index outside the
// list, such as that of a title row, does nothing.
void TFrameConfigAdminWindows::VoirCertificatLiaison(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= FLiaisons.size()) return;
    const TypeLiaisonCertificat& l = FLiaisons[AIndex];
    // A binding without a store name is searched for in "MY", the store CreerLiaisons writes.
    const QString magasin = l.NomMagasin.isEmpty() ? QStringLiteral("MY") : l.NomMagasin;
    try {
        // the store's name comes from the bindings' file: only a plain name opens a store
        static const QRegularExpression nomMagasin(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
        // Stays null when the name is refused, the store is not obtained or the fingerprint is not
        // found. All three end in the same message, with fingerprint and store.
        RefPtr<ICertificat> c;
        if (nomMagasin.match(magasin).hasMatch())
            if (const RefPtr<IMagasinCertificats> m = OuvrirMagasinCertificats(magasin, true)) c = m->ChercherParEmpreinte(l.Sha1Certificat);
        if (!c) throw Exception(Format(LoadResString(SCawCertificatIntrouvable), {l.Sha1Certificat.EnHexa(), magasin}));
        if (MontrerCertificat) MontrerCertificat(c.Get());
    } catch (const std::exception& e) {
        Signaler(e);
    }
}

// ---- The certificate viewer -----------------------------------------------------------------

VW_RESOURCESTRING(SCertTitre, "Certificat");
VW_RESOURCESTRING(SCertDelivreA, "Délivré à");
VW_RESOURCESTRING(SCertDelivrePar, "Délivré par");
VW_RESOURCESTRING(SCertValideDu, "Valide du");
VW_RESOURCESTRING(SCertValideAu, "Valide jusqu'au");
VW_RESOURCESTRING(SCertNumeroSerie, "Numéro de série");
VW_RESOURCESTRING(SCertAlgorithmeSignature, "Algorithme de signature");
VW_RESOURCESTRING(SCertClePublique, "Clé publique");
VW_RESOURCESTRING(SCertNomsAlternatifs, "Noms alternatifs du sujet");
VW_RESOURCESTRING(SCertEmpreinteSha1, "Empreinte SHA-1");
VW_RESOURCESTRING(SCertEmpreinteSha256, "Empreinte SHA-256");
VW_RESOURCESTRING(SCertClePrivee, "Clé privée");
VW_RESOURCESTRING(SCertClePriveePresente, "Présente dans le magasin");
VW_RESOURCESTRING(SCertClePriveeAbsente, "Absente");
VW_RESOURCESTRING(SCertChamp, "Champ");
VW_RESOURCESTRING(SCertValeur, "Valeur");
VW_RESOURCESTRING(SCertBits, "%s (%d bits)");

namespace {

// Day and time in UTC, as the window writes them.
QString Horodatage(const ASN1_TIME* ATemps)
{
    // struct tm counts years from 1900 and months from 0, hence the two additions: 125 and 0 stand
    // for January 2025. A missing or unreadable date gives an empty text.
    struct tm t {};
    if (!ATemps || ASN1_TIME_to_tm(ATemps, &t) != 1) return {};
    const QDateTime d(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec), Qt::UTC);
    return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" UTC");
}

// Upper-case pairs separated by colons: the bytes 10 and 255 give "0A:FF". The length is passed
// apart because the bytes may contain zeros.
QString Hexa(const unsigned char* AOctets, unsigned int ALongueur)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(AOctets), int(ALongueur)).toHex(':').toUpper());
}

} // namespace

// Lists label and value pairs in display order. No certificate gives an empty list, and the serial
// number, public key, alternative names and digests are left out when they cannot be read.
QList<QPair<QString, QString>> ChampsCertificat(ICertificat* ACertificat)
{
    QList<QPair<QString, QString>> r;
    X509* x = ACertificat ? ACertificat->GetContexte(false) : nullptr;
    if (!x) return r;
    const auto nom = [](const X509_NAME* ANom) { return NomCertificatEnTexte(ANom, 0); };
    r.append({LoadResString(SCertDelivreA), nom(X509_get_subject_name(x))});
    r.append({LoadResString(SCertDelivrePar), nom(X509_get_issuer_name(x))});
    r.append({LoadResString(SCertValideDu), Horodatage(X509_get0_notBefore(x))});
    r.append({LoadResString(SCertValideAu), Horodatage(X509_get0_notAfter(x))});
    if (const ASN1_INTEGER* serie = X509_get0_serialNumber(x)) r.append({LoadResString(SCertNumeroSerie), Hexa(serie->data, unsigned(serie->length))});
    r.append({LoadResString(SCertAlgorithmeSignature), QString::fromLatin1(OBJ_nid2ln(X509_get_signature_nid(x)))});
    // The get0 form lends the key, which remains the certificate's, so it is not freed here.
    if (EVP_PKEY* cle = X509_get0_pubkey(x))
        r.append({LoadResString(SCertClePublique),
                  Format(LoadResString(SCertBits), {QString::fromLatin1(OBJ_nid2ln(EVP_PKEY_get_base_id(cle))), int32_t(EVP_PKEY_get_bits(cle))})});
    // This call allocates the decoded names, unlike the accessors above, so they must be released
    // once their texts have been copied.
    if (auto* noms = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(x, NID_subject_alt_name, nullptr, nullptr))) {
        QStringList l;
        for (int i = 0; i < sk_GENERAL_NAME_num(noms); ++i) {
            const GENERAL_NAME* n = sk_GENERAL_NAME_value(noms, i);
            // These three kinds share the same text member of the union. Addresses are raw bytes
            // and are shown in hexadecimal, four pairs for IPv4 and sixteen for IPv6; other kinds
            // are skipped.
            if (n->type == GEN_DNS || n->type == GEN_EMAIL || n->type == GEN_URI) {
                const ASN1_IA5STRING* t = n->d.ia5;
                // The length is given explicitly, since an ASN.1 string need not end at a zero
                // byte.
                l.append(QString::fromLatin1(reinterpret_cast<const char*>(ASN1_STRING_get0_data(t)), ASN1_STRING_length(t)));
            } else if (n->type == GEN_IPADD) {
                const ASN1_OCTET_STRING* a = n->d.iPAddress;
                l.append(Hexa(ASN1_STRING_get0_data(a), unsigned(ASN1_STRING_length(a))));
            }
        }
        GENERAL_NAMES_free(noms);
        if (!l.isEmpty()) r.append({LoadResString(SCertNomsAlternatifs), l.join(QStringLiteral(", "))});
    }
    // Large enough for any digest of the library, and used twice. n receives the real length each
    // time: 20 bytes for SHA-1, then 32 for SHA-256.
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (X509_digest(x, EVP_sha1(), md, &n) == 1) r.append({LoadResString(SCertEmpreinteSha1), Hexa(md, n)});
    if (X509_digest(x, EVP_sha256(), md, &n) == 1) r.append({LoadResString(SCertEmpreinteSha256), Hexa(md, n)});
    r.append({LoadResString(SCertClePrivee), LoadResString(ACertificat->PossedeClePrivee() ? SCertClePriveePresente : SCertClePriveeAbsente)});
    return r;
}

// Builds the viewer without running it, so it can also be examined on its own. The caller must
// delete it, or leave that to AOwner if there is one.
QDialog* CreerFicheCertificat(QWidget* AOwner, ICertificat* ACertificat)
{
    const QList<QPair<QString, QString>> champs = ChampsCertificat(ACertificat);
    auto* fiche = new QDialog(AOwner);
    QDialog& d = *fiche;
    d.setObjectName(QStringLiteral("FicheCertificat"));
    d.setWindowTitle(LoadResString(SCertTitre));
    auto* disposition = new QVBoxLayout(&d);
    auto* table = new QTableWidget(int(champs.size()), 2, &d);
    table->setHorizontalHeaderLabels({LoadResString(SCertChamp), LoadResString(SCertValeur)});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int i = 0; i < champs.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(champs[i].first));
        auto* v = new QTableWidgetItem(champs[i].second);
        // Lines are not wrapped, so a long list of names may be cut off; the tooltip gives it
        // whole.
        v->setToolTip(champs[i].second);
        table->setItem(i, 1, v);
    }
    table->resizeColumnToContents(0);
    disposition->addWidget(table);
    auto* bas = new QHBoxLayout;
    auto* fermer = new TVWButton(&d);
    fermer->SetCaption(LoadResString(SCawFermer));
    QObject::connect(fermer, &QPushButton::clicked, fiche, &QDialog::accept);
    bas->addStretch();
    bas->addWidget(fermer);
    disposition->addLayout(bas);
    d.resize(820, 400);
    return fiche;
}

void AfficherCertificat(QWidget* AOwner, ICertificat* ACertificat)
{
    // The pointer deletes the dialog on return; otherwise each viewing would leave one attached to
    // its owner until that closed.
    const std::unique_ptr<QDialog> d(CreerFicheCertificat(AOwner, ACertificat));
    d->exec();
}

// ---- The windows ------------------------------------------------------------------------------

namespace {

// Closing asks the frame first.
class TFenetreConfigAdminWindows : public QDialog
{
public:
    explicit TFenetreConfigAdminWindows(QWidget* AOwner) : QDialog(AOwner) {}
    // Null until the host has created the frame. Closing and F5 test it, so the window can be
    // handled before that.
    TFrameConfigAdminWindows* Frame = nullptr;
    // the main form of the elevated copy: closing it ends the copy
    bool TerminerALaFermeture = false;

protected:
    void closeEvent(QCloseEvent* AEvenement) override
    {
        // A refusal must ignore the event, or the window would close on the user who chose to
        // stay.
        if (Frame && !Frame->FermetureAutorisee()) {
            AEvenement->ignore();
            return;
        }
        QDialog::closeEvent(AEvenement);
        // Hides the dialog and ends a running exec(). The base class would normally rely on
        // reject() for this, but here reject() merely asks for a close.
        done(0);
        if (TerminerALaFermeture) TApplicationVelloriaVcl::Terminer();
    }
    void keyReleaseEvent(QKeyEvent* AEvenement) override
    {
        if (Frame && AEvenement->key() == Qt::Key_F5) Frame->Actualiser();
        QDialog::keyReleaseEvent(AEvenement);
    }
    // Escape arrives here and would hide the dialog directly. Turning it into a close makes it
    // pass through closeEvent, and so through the frame's question.
    void reject() override { close(); }
};

} // namespace

// Hosts the frame in a plain dialog. When not modal, it is treated as the main window: closing it
// lets the application end, both through Qt's attribute and through the explicit call in
// closeEvent.
TFicheConfigAdminWindows::TFicheConfigAdminWindows(QWidget* AOwner, bool AModale, const QString& AFichierConfigHttp)
{
    auto* fenetre = new TFenetreConfigAdminWindows(AOwner);
    FFenetre = fenetre;
    FFenetre->setObjectName(QStringLiteral("FicheConfigAdminWindows"));
    FFenetre->setModal(AModale);
    if (!AModale) FFenetre->setAttribute(Qt::WA_QuitOnClose, true);
    auto* d = new QVBoxLayout(FFenetre);
    d->setContentsMargins(0, 0, 0, 0);
    FFrame = NewObject<TFrameConfigAdminWindows>(FFenetre, AFichierConfigHttp);
    // a plain window: the frame draws with the window skin all the same
    RefPtr<IGestionSkin> skins;
    // Without a skin manager the frame simply keeps the look it has.
    if (TryGetGestionSkin(skins)) FFrame->SetVWSkinData(skins->GetSkinData(1));
    fenetre->Frame = FFrame;
    fenetre->TerminerALaFermeture = !AModale;
    d->addWidget(FFrame);
    FFenetre->resize(980, 600);
}

TFicheConfigAdminWindows::~TFicheConfigAdminWindows()
{
    // The frame is a child of this window and is destroyed with it, so FFrame must not be deleted
    // separately.
    delete FFenetre;
}

QWidget* TFicheConfigAdminWindows::Fenetre()
{
    return FFenetre;
}

// Returns the frame's answer without showing anything; the caller decides from it whether to
// display the window.
bool TFicheConfigAdminWindows::Preparer(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions,
                                        IAttente* AAttente)
{
    FFenetre->setWindowTitle(AParam.Titre);
    return FFrame->Initialiser(AParam, ASessions, AAttente);
}

// Hosts the same frame in a skinned window. Closing is controlled through OnCloseQuery here, where
// the plain dialog overrides closeEvent, and both end in FermetureAutorisee.
TFicheConfigAdminWindowsSkinnee::TFicheConfigAdminWindowsSkinnee(QObject* AOwner, const QString& AFichierConfigHttp)
    : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheConfigAdminWindowsSkinnee"));
    SetResizeable(true);
    SetKeyPreview(true);
    auto* d = new QVBoxLayout(Contenu());
    d->setContentsMargins(0, 0, 0, 0);
    FFrame = NewObject<TFrameConfigAdminWindows>(Contenu(), AFichierConfigHttp);
    d->addWidget(FFrame);
    OnCloseQuery = TMethode<void(QObject*, bool&)>::De<&TFicheConfigAdminWindowsSkinnee::SurFermeture>(this);
    resize(980, 600);
}

bool TFicheConfigAdminWindowsSkinnee::Initialiser(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions,
                                                  IAttente* AAttente)
{
    setWindowTitle(AParam.Titre);
    return FFrame->Initialiser(AParam, ASessions, AAttente);
}

void TFicheConfigAdminWindowsSkinnee::SurFermeture(QObject*, bool& AAccepter)
{
    AAccepter = FFrame->FermetureAutorisee();
}

void TFicheConfigAdminWindowsSkinnee::keyReleaseEvent(QKeyEvent* AEvenement)
{
    // Serves releases that did not go through the frame, which consumes those it handles itself.
    if (AEvenement->key() == Qt::Key_F5) FFrame->Actualiser();
    inherited::keyReleaseEvent(AEvenement);
}

void AfficherConfigAdminWindowsDansProcessus(QWidget* AOwner, const TypeParamConfigAdminWindows& AParam,
                                             ISessionsClientsHttp* ASessions, IAttente* AAttente)
{
    // Owned here, so the window and its frame are gone on return, after the modal loop or at once
    // when there is nothing to show.
    std::unique_ptr<TFicheConfigAdminWindowsSkinnee> fiche(CreerFiche<TFicheConfigAdminWindowsSkinnee>(AOwner));
    // With no tab to show, exec() is skipped. Notices are posted events, so one round of event
    // processing is needed before the window is destroyed, or they would vanish with their
    // receiver.
    if (fiche->Initialiser(AParam, ASessions, AAttente)) fiche->exec();
    else QCoreApplication::processEvents();   // the notices of the initialisation
}
