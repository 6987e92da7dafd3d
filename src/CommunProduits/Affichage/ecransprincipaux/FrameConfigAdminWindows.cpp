#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigAdminWindows.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"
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
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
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

namespace {

constexpr int MessageNotice = 1124;   // WM_USER + 100
const QEvent::Type TypeEvenementNotice = QEvent::Type(QEvent::User + MessageNotice);
constexpr char SddlReservation[] = "D:(A;;GX;;;BU)";
constexpr TGUID AppIdLiaisons = TGUID::Parse("{23CB6E9A-ECD5-4ED5-A6BC-65F378452B07}");

std::function<bool()>& AdministrateurDefini()
{
    static std::function<bool()> a;   // NOLINT: a test hook, empty in the program
    return a;
}

QTableWidget* CreerListe(QWidget* AParent, const QStringList& AColonnes)
{
    auto* l = new QTableWidget(0, int(AColonnes.size()), AParent);
    l->setHorizontalHeaderLabels(AColonnes);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->verticalHeader()->hide();
    l->horizontalHeader()->setStretchLastSection(true);
    return l;
}

QTableWidgetItem* Cellule(const QString& ATexte)
{
    auto* c = new QTableWidgetItem(ATexte);
    c->setToolTip(ATexte);
    return c;
}

QColor CouleurEtat(uint32_t AEtat)
{
    switch (AEtat) {
    case 1:
    case 7: return QColor(255, 0, 0);
    case 2:
    case 4: return QColor(0, 128, 0);
    case 3:
    case 5:
    case 6: return QColor(255, 128, 0);
    default: return {};
    }
}

bool EstArreteOuSuspendu(const TypeInfosServiceNT& AService)
{
    return AService.Etat == 1 || AService.Etat == 7;
}

// The access entries of an SDDL text: "(A;flags;rights;;;account)".
const QRegularExpression& AceSddl()
{
    static const QRegularExpression e(QStringLiteral("\\((A|D);([^;()]*);([^;()]*);([^;()]*);([^;()]*);([^;()]*)\\)"));
    return e;
}

// The two rights of each allowing entry, as boxes; the text rebuilt with what is ticked (an entry
// left with no right goes). Empty when cancelled.
QString EditerDroitsSddl(QWidget* AParent, const QString& APrefixe, const QString& ASddl)
{
    bool presente = false, nulle = false;
    QList<TypeAceSddl> aces;
    if (!LireDaclSddl(QString(ASddl).replace(QStringLiteral("GXGW"), QStringLiteral("GA")), presente, nulle, aces))
        throw Exception(Format(LoadResString(SCawDroitsIllisibles), {ASddl}));
    QDialog d(AParent);
    d.setWindowTitle(Format(LoadResString(SCawDroitsDe), {APrefixe}));
    auto* disposition = new QVBoxLayout(&d);
    auto* table = new QTableWidget(0, 3, &d);
    table->setHorizontalHeaderLabels({LoadResString(SCawCompte), LoadResString(SCawEcouter), LoadResString(SCawDeleguer)});
    table->verticalHeader()->hide();
    disposition->addWidget(table);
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
    const qsizetype debut = ASddl.indexOf(u'(');
    QString r = debut < 0 ? ASddl : ASddl.left(debut);
    for (const TEntree& e : entrees) {
        if (!e.Ecouter) {
            r += e.Ace.captured(0);
            continue;
        }
        const QString droits = QString(e.Ecouter->isChecked() ? QStringLiteral("GX") : QString()) +
                               (e.Deleguer->isChecked() ? QStringLiteral("GW") : QString());
        if (droits.isEmpty()) continue;
        r += QStringLiteral("(A;%1;%2;%3;%4;%5)").arg(e.Ace.captured(2), droits, e.Ace.captured(4), e.Ace.captured(5),
                                                    e.Ace.captured(6));
    }
    return r;
}

} // namespace

TFrameConfigAdminWindows::TFrameConfigAdminWindows(QWidget* AParent, const QString& AFichierConfigHttp)
    : QWidget(AParent), FAdminConfigHttp(std::make_unique<TAdminConfigHttp>(AFichierConfigHttp))
{
    setObjectName(QStringLiteral("FrameConfigAdminWindows"));
    FAdministrateur = AdministrateurDefini() ? AdministrateurDefini()() : HostInfo::IsSuperUser();
    if (!FAdminConfigHttp->FIpV4Actif && !FAdminConfigHttp->FIpV6Actif) throw Exception(LoadResString(SCawAucunProtocoleIp));
    Confirmer = [](const QString& AQuestion) { return MessageConfirmation(AQuestion, QString()) == mrYes; };
    AfficherMessage = [this](const QString& AMessage, uint8_t AGenre) {
        MessageSimple(true, AMessage, QString(), AGenre, TMsgDlgButtons{TMsgDlgBtn::mbClose}, nullptr, true, true, 0, 0);
    };
    EditerDroits = [this](const QString& APrefixe, const QString& ASddl) { return EditerDroitsSddl(this, APrefixe, ASddl); };
    ChoisirCertificat = [this](const QStringList& AChoix) {
        bool ok = false;
        const QString c = QInputDialog::getItem(this, LoadResString(SCawColCertificat), LoadResString(SCawChoixCertificat), AChoix,
                                                0, false, &ok);
        return ok ? c : QString();
    };
    auto* disposition = new QVBoxLayout(this);
    Onglets = new QTabWidget(this);
    Onglets->setObjectName(QStringLiteral("Onglets"));
    disposition->addWidget(Onglets);
    ConstruireReservations();
    ConstruireLiaisons();
    ConstruireServices();
    BtnFermer = new QPushButton(LoadResString(SCawFermer), this);
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnFermer);
    disposition->addLayout(bas);
    connect(BtnFermer, &QPushButton::clicked, this, [this] {
        if (QWidget* w = window()) w->close();
    });
}

TFrameConfigAdminWindows::~TFrameConfigAdminWindows() = default;

void TFrameConfigAdminWindows::DefinirAdministrateur(std::function<bool()> AAdministrateur)
{
    AdministrateurDefini() = std::move(AAdministrateur);
}

void TFrameConfigAdminWindows::ConstruireReservations()
{
    OngletReservations = new QWidget;
    OngletReservations->setObjectName(QStringLiteral("OngletReservations"));
    auto* d = new QVBoxLayout(OngletReservations);
    LabelExplicationReservations = new QLabel(OngletReservations);
    LabelExplicationReservations->setWordWrap(true);
    d->addWidget(LabelExplicationReservations);
    ListeReservations = CreerListe(OngletReservations, {LoadResString(SCawColPrefixe), LoadResString(SCawColAutorisations)});
    ListeReservations->setObjectName(QStringLiteral("ListeReservations"));
    d->addWidget(ListeReservations);
    auto* ligne = new QHBoxLayout;
    EdNouveauPrefixe = new QLineEdit(QStringLiteral("http://+:80/"), OngletReservations);
    EdNouveauPrefixe->setObjectName(QStringLiteral("EdNouveauPrefixe"));
    EdNouveauPrefixe->setMaxLength(10000);
    BtnReserver = new QPushButton(LoadResString(SCawReserverNouveauPrefixe), OngletReservations);
    BtnReserver->setObjectName(QStringLiteral("BtnReserver"));
    BtnSupprimerReservation = new QPushButton(LoadResString(SCawSupprimer), OngletReservations);
    BtnDroitsReservation = new QPushButton(LoadResString(SCawDroits), OngletReservations);
    ligne->addWidget(EdNouveauPrefixe, 1);
    ligne->addWidget(BtnReserver);
    ligne->addWidget(BtnDroitsReservation);
    ligne->addWidget(BtnSupprimerReservation);
    d->addLayout(ligne);
    // without root: no creation line, no deletion
    EdNouveauPrefixe->setEnabled(FAdministrateur);
    BtnReserver->setEnabled(FAdministrateur);
    BtnSupprimerReservation->setEnabled(FAdministrateur);
    BtnDroitsReservation->setEnabled(FAdministrateur);
    connect(BtnDroitsReservation, &QPushButton::clicked, this, [this] { ModifierDroitsReservationSelectionnee(); });
    connect(ListeReservations, &QTableWidget::cellDoubleClicked, this, [this](int, int AColonne) {
        if (AColonne == 1) ModifierDroitsReservationSelectionnee();
    });
    const auto reserver = [this] {
        try {
            ReserverPrefixe(EdNouveauPrefixe->text());
        } catch (const std::exception& e) {
            Signaler(e);
        }
    };
    connect(BtnReserver, &QPushButton::clicked, this, reserver);
    connect(EdNouveauPrefixe, &QLineEdit::returnPressed, this, reserver);
    connect(BtnSupprimerReservation, &QPushButton::clicked, this, [this] { SupprimerReservationSelectionnee(); });
    Onglets->addTab(OngletReservations, LoadResString(SCawOngletReservations));
}

void TFrameConfigAdminWindows::ConstruireLiaisons()
{
    OngletLiaisons = new QWidget;
    OngletLiaisons->setObjectName(QStringLiteral("OngletLiaisons"));
    auto* d = new QVBoxLayout(OngletLiaisons);
    LabelExplicationLiaisons = new QLabel(LoadResString(SCawExplicationLiaisons) + QStringLiteral("\r\n") +
                                              LoadResString(SCawAttentionAutresProgrammes),
                                          OngletLiaisons);
    LabelExplicationLiaisons->setWordWrap(true);
    d->addWidget(LabelExplicationLiaisons);
    auto* creation = new QGroupBox(LoadResString(SCawGroupeCreationLiaisons), OngletLiaisons);
    auto* dc = new QHBoxLayout(creation);
    dc->addWidget(new QLabel(LoadResString(SCawColPortTcp) + QStringLiteral(" :"), creation));
    EdPortTcp = new QSpinBox(creation);
    EdPortTcp->setObjectName(QStringLiteral("EdPortTcp"));
    EdPortTcp->setRange(0, 65535);
    EdPortTcp->setValue(443);
    dc->addWidget(EdPortTcp);
    cbHote = new QCheckBox(LoadResString(SCawHotePourSni), creation);
    edHote = new QLineEdit(creation);
    cbDefautIpV4 = new QCheckBox(LoadResString(SCawDefautIpV4), creation);
    cbDefautIpV6 = new QCheckBox(LoadResString(SCawDefautIpV6), creation);
    BtnCreerLiaisons = new QPushButton(LoadResString(SCawCreerLesLiaisons), creation);
    BtnCreerLiaisons->setObjectName(QStringLiteral("BtnCreerLiaisons"));
    for (QWidget* w : {static_cast<QWidget*>(cbHote), static_cast<QWidget*>(edHote), static_cast<QWidget*>(cbDefautIpV4),
                       static_cast<QWidget*>(cbDefautIpV6), static_cast<QWidget*>(BtnCreerLiaisons)})
        dc->addWidget(w);
    d->addWidget(creation);
    auto* import = new QGroupBox(LoadResString(SCawGroupeImport), OngletLiaisons);
    auto* di = new QHBoxLayout(import);
    BtnAssistantImportCertificats = new QPushButton(LoadResString(SCawLancerAssistant), import);
    di->addWidget(BtnAssistantImportCertificats);
    di->addStretch();
    d->addWidget(import);
    ListeLiaisons = CreerListe(OngletLiaisons, {LoadResString(SCawColHote), LoadResString(SCawColPortTcp), LoadResString(SCawColCertificat)});
    ListeLiaisons->setObjectName(QStringLiteral("ListeLiaisons"));
    d->addWidget(ListeLiaisons);
    BtnSupprimerLiaison = new QPushButton(LoadResString(SCawSupprimer), OngletLiaisons);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnSupprimerLiaison);
    d->addLayout(bas);

    const TAdminConfigHttp& a = *FAdminConfigHttp;
    cbHote->setEnabled(a.FSupporteSni && FAdministrateur);
    edHote->setEnabled(false);
    const QSignalBlocker b4(cbDefautIpV4), b6(cbDefautIpV6);
    cbDefautIpV4->setChecked(a.FIpV4Actif);
    cbDefautIpV4->setEnabled(a.FIpV4Actif && FAdministrateur);
    cbDefautIpV6->setChecked(a.FIpV6Actif);
    cbDefautIpV6->setEnabled(a.FIpV6Actif && FAdministrateur);
    BtnCreerLiaisons->setEnabled(FAdministrateur && (a.FSupporteSni || a.FIpV4Actif || a.FIpV6Actif));
    BtnAssistantImportCertificats->setEnabled(FAdministrateur);
    EdPortTcp->setEnabled(FAdministrateur);
    BtnSupprimerLiaison->setEnabled(FAdministrateur);
    for (QCheckBox* c : {cbHote, cbDefautIpV4, cbDefautIpV6})
        connect(c, &QCheckBox::toggled, this, [this] { SurChangementTypesLiaisons(); });
    connect(BtnCreerLiaisons, &QPushButton::clicked, this, [this] { CreerLiaisons(); });
    connect(BtnSupprimerLiaison, &QPushButton::clicked, this, [this] { SupprimerLiaisonSelectionnee(); });
    connect(BtnAssistantImportCertificats, &QPushButton::clicked, this, [this] {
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
    });
    SurChangementTypesLiaisons();
    Onglets->addTab(OngletLiaisons, LoadResString(SCawOngletLiaisons));
}

void TFrameConfigAdminWindows::ConstruireServices()
{
    OngletServices = new QWidget;
    OngletServices->setObjectName(QStringLiteral("OngletServices"));
    auto* d = new QVBoxLayout(OngletServices);
    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(LoadResString(SCawListeServices), OngletServices), 1);
    VWbsSkinButtonRefresh = new QPushButton(LoadResString(SCawActualiser), OngletServices);
    VWbsSkinButtonRefresh->setToolTip(LoadResString(SCawActualiserListe));
    haut->addWidget(VWbsSkinButtonRefresh);
    d->addLayout(haut);
    ListeServices = CreerListe(OngletServices, {LoadResString(SCawColNom), LoadResString(SCawColVersion), LoadResString(SCawColEtat),
                                                LoadResString(SCawColDemarrage)});
    ListeServices->setObjectName(QStringLiteral("ListeServices"));
    ListeServices->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->addWidget(ListeServices);
    auto* proprietes = new QGroupBox(LoadResString(SCawProprietesService), OngletServices);
    auto* dp = new QVBoxLayout(proprietes);
    LabelContenuDescription = new QLabel(proprietes);
    LabelContenuDescription->setWordWrap(true);
    EditExecutable = new QLineEdit(proprietes);
    EditExecutable->setReadOnly(true);
    dp->addWidget(LabelContenuDescription);
    dp->addWidget(EditExecutable);
    d->addWidget(proprietes);
    auto* boutons = new QHBoxLayout;
    ActionLancerService = new QAction(LoadResString(SCawLancerLeService), this);
    ActionArreterService = new QAction(LoadResString(SCawArreterLeService), this);
    ActionSupprimerService = new QAction(LoadResString(SCawSupprimerLeService), this);
    boutons->addStretch();
    for (QAction* a : {ActionLancerService, ActionArreterService, ActionSupprimerService}) {
        auto* b = new QPushButton(a->text(), OngletServices);
        connect(a, &QAction::changed, b, [a, b] {
            b->setText(a->text());
            b->setEnabled(a->isEnabled());
        });
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        b->setVisible(FAdministrateur);
        boutons->addWidget(b);
    }
    d->addLayout(boutons);
    connect(ActionLancerService, &QAction::triggered, this, [this] { LancerServices(); });
    connect(ActionArreterService, &QAction::triggered, this, [this] { ArreterServices(); });
    connect(ActionSupprimerService, &QAction::triggered, this, [this] { SupprimerServices(); });
    connect(VWbsSkinButtonRefresh, &QPushButton::clicked, this, [this] { ActualiserServices(); });
    connect(ListeServices, &QTableWidget::itemSelectionChanged, this, [this] { SelectionServicesChangee(); });
    Onglets->addTab(OngletServices, LoadResString(SCawOngletServices));
    SelectionServicesChangee();
}

bool TFrameConfigAdminWindows::Initialiser(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions,
                                           IAttente* AAttente)
{
    using C = TypeAffichageConfigAdminWindows;
    FParam = AParam;
    FSessions = ASessions;
    FAttente = AAttente;
    bool pagesHttp = FParam.Affichages.Contient(C::cawServeurHttp);
    const bool pageServices = FParam.Affichages.Contient(C::cawServices);
    try {
        Onglets->setTabVisible(Onglets->indexOf(OngletReservations), pagesHttp);
        Onglets->setTabVisible(Onglets->indexOf(OngletLiaisons), pagesHttp);
        Onglets->setTabVisible(Onglets->indexOf(OngletServices), pageServices);
        Actualiser();
        if (FAdministrateur && pageServices) {
            ListeServices->setContextMenuPolicy(Qt::ActionsContextMenu);
            ListeServices->addActions({ActionLancerService, ActionArreterService, ActionSupprimerService});
        }
        QString explication = LoadResString(SCawExplicationReservations);
        if (!FParam.FiltreReservations.isEmpty())
            explication += u' ' + Format(LoadResString(SCawFiltreReservations), {FParam.FiltreReservations});
        LabelExplicationReservations->setText(explication + QStringLiteral("\r\n") + LoadResString(SCawAttentionAutresProgrammes));
        if (FAdministrateur && !FParam.DossierConfig.isEmpty()) {
            OuvrirDossierConfigAuGroupe(FParam.DossierConfig);
            SignalerMessage(Format(LoadResString(SCawDroitsDossierModifies), {FParam.DossierConfig}), 3);
        }
        if (FParam.ChangerConfigHttpSysteme && FSessions) FSessions->CopierConfigVelloriaVersConfigSysteme();
        if (!FParam.UrlAReserver.isEmpty()) {
            if (FAdminConfigHttp->FSansSupportHttpApi) throw Exception(LoadResString(SCawHttpNonDisponible));
            if (FAdminConfigHttp->FAccesRefuse && FAdministrateur) throw Exception(LoadResString(SCawIlFautAdministrateur));
            const auto existante = std::find_if(FReservations.cbegin(), FReservations.cend(), [this](const TypeReservationUrl& r) {
                return r.PrefixeUrl == FParam.UrlAReserver;
            });
            if (existante != FReservations.cend()) {
                SelectionnerReservation(existante->PrefixeUrl);
                if (existante->PrefixeUrlDecompose.Https) EdPortTcp->setValue(existante->PrefixeUrlDecompose.PortTcp);
                if (FAdministrateur) SignalerMessage(Format(LoadResString(SCawPrefixeDejaReserve), {FParam.UrlAReserver}), 3);
            } else if (!FAdministrateur) {
                throw Exception(LoadResString(SCawIlFautAdministrateurConsulter));
            } else {
                try {
                    ReserverPrefixe(FParam.UrlAReserver);
                } catch (...) {
                    if (!pagesHttp) {
                        pagesHttp = true;
                        FParam.Affichages.Inclure(C::cawServeurHttp);
                        Onglets->setTabVisible(Onglets->indexOf(OngletReservations), true);
                        Onglets->setTabVisible(Onglets->indexOf(OngletLiaisons), true);
                        Actualiser();
                    }
                    throw;
                }
            }
        }
        if (FAdministrateur && FAdminConfigHttp->FSupporteSni && !FParam.HotePourLiaisonSni.trimmed().isEmpty()) {
            edHote->setText(FParam.HotePourLiaisonSni.trimmed().toLower());
            cbHote->setChecked(true);
        }
        if (FAdministrateur && FParam.ServiceWindows.Action != TypeGenreActionServiceWindows::GASW_Aucune)
            ActionDeService(FParam.ServiceWindows, FParam.ModeSilencieux, FParam.SansMessageReussite);
    } catch (const std::exception& e) {
        SignalerMessage(TexteException(e), 0);
    }
    if (pagesHttp && (FAdminConfigHttp->FSansSupportHttpApi || (FAdministrateur && FAdminConfigHttp->FAccesRefuse))) {
        SignalerMessage(LoadResString(FAdminConfigHttp->FSansSupportHttpApi ? SCawHttpNonDisponible : SCawIlFautAdministrateurReservations), 3);
        pagesHttp = false;
        Onglets->setTabVisible(Onglets->indexOf(OngletReservations), false);
        Onglets->setTabVisible(Onglets->indexOf(OngletLiaisons), false);
    }
    const bool page = pagesHttp || pageServices;
    if (!FAdministrateur && page) SignalerMessage(LoadResString(SCawIlFautAdministrateurConsulter), 3);
    if (page) {
        for (int i = 0; i < Onglets->count(); ++i)
            if (Onglets->isTabVisible(i)) {
                Onglets->setCurrentIndex(i);
                break;
            }
    }
    return page;
}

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

void TFrameConfigAdminWindows::RemplirReservations()
{
    ListeReservations->setRowCount(int(FReservations.size()));
    for (int i = 0; i < FReservations.size(); ++i) {
        const TypeReservationUrl& r = FReservations[i];
        const QString droits = FDroitsReservations.value(i).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        ListeReservations->setItem(i, 0, Cellule(r.PrefixeUrl));
        ListeReservations->setItem(i, 1, Cellule(droits));
        // the request's filter on the path, case-sensitive
        if (!FParam.FiltreReservations.isEmpty() && r.PrefixeUrlDecompose.ParamUrl.startsWith(FParam.FiltreReservations))
            for (int c = 0; c < 2; ++c) {
                ListeReservations->item(i, c)->setBackground(QColor(0xC0, 0xDC, 0xC0));
                // the light green is the same in both modes: its text stays dark
                ListeReservations->item(i, c)->setForeground(QColor(Qt::black));
            }
    }
    ListeReservations->resizeRowsToContents();
    ListeReservations->resizeColumnToContents(0);
}

void TFrameConfigAdminWindows::RemplirLiaisons()
{
    ListeLiaisons->setRowCount(int(FLiaisons.size()));
    for (int i = 0; i < FLiaisons.size(); ++i) {
        const TypeLiaisonCertificat& l = FLiaisons[i];
        ListeLiaisons->setItem(i, 0, Cellule(l.StrHote));
        ListeLiaisons->setItem(i, 1, Cellule(l.StrPortTcp));
        ListeLiaisons->setItem(i, 2, Cellule(l.ObjetCertificat));
    }
    ListeLiaisons->resizeColumnToContents(0);
}

void TFrameConfigAdminWindows::ActualiserServices()
{
    QStringList selection;
    for (const TypeInfosServiceNT& s : ServicesSelectionnes()) selection.append(s.Ident);
    FServices = FParam.Affichages.Contient(TypeAffichageConfigAdminWindows::cawServices)
                    ? TServiceControlManager::ListerServicesVelloria(QString(), QString())
                    : QList<TypeInfosServiceNT>();
    const QSignalBlocker bloque(ListeServices);
    ListeServices->clearSelection();
    ListeServices->setRowCount(int(FServices.size()));
    for (int i = 0; i < FServices.size(); ++i) {
        const TypeInfosServiceNT& s = FServices[i];
        ListeServices->setItem(i, 0, Cellule(s.Titre));
        ListeServices->setItem(i, 1, Cellule(s.Version.Numeros.isEmpty() ? QString() : s.Version.EnChaine()));
        auto* etat = Cellule(s.EtatEnChaine());
        if (const QColor c = CouleurEtat(s.Etat); c.isValid()) etat->setForeground(c);
        ListeServices->setItem(i, 2, etat);
        ListeServices->setItem(i, 3, Cellule(s.ModeDemarrageEnChaine()));
        if (selection.contains(s.Ident))
            ListeServices->selectionModel()->select(ListeServices->model()->index(i, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    ListeServices->resizeColumnToContents(0);
    SelectionServicesChangee();
}

QList<TypeInfosServiceNT> TFrameConfigAdminWindows::ServicesSelectionnes() const
{
    QList<int> lignes;
    if (ListeServices->selectionModel())
        for (const QModelIndex& i : ListeServices->selectionModel()->selectedRows()) lignes.append(i.row());
    std::sort(lignes.begin(), lignes.end());
    QList<TypeInfosServiceNT> r;
    for (int l : lignes)
        if (l >= 0 && l < FServices.size()) r.append(FServices[l]);
    return r;
}

void TFrameConfigAdminWindows::SelectionServicesChangee()
{
    const QList<TypeInfosServiceNT> selection = ServicesSelectionnes();
    if (selection.size() == 1) {
        EditExecutable->setText(selection[0].Executable);
        LabelContenuDescription->setText(selection[0].Description);
    } else if (selection.size() > 1) {
        EditExecutable->setText(Format(LoadResString(SCawServicesSelectionnes), {int32_t(selection.size())}));
        LabelContenuDescription->clear();
    } else {
        EditExecutable->clear();
        LabelContenuDescription->clear();
    }
    EditExecutable->setEnabled(selection.size() == 1 && FAdministrateur);
    LabelContenuDescription->setEnabled(selection.size() == 1 && FAdministrateur);
    int arretes = 0, lances = 0;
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

bool TFrameConfigAdminWindows::FermetureAutorisee()
{
    if (!FAdministrateur || FParam.UrlAReserver.isEmpty()) return true;
    TypeReservationUrl r = TypeReservationUrl::Create(FParam.UrlAReserver, QString());
    if (!FAdminConfigHttp->ChercherReservationParPrefixe(r) || !r.PrefixeUrlDecompose.Https) return true;
    try {
        FAdminConfigHttp->VerifierLiaisonsCertificatsAveclePort(r.PrefixeUrlDecompose.PortTcp);
    } catch (const std::exception& e) {
        if (Confirmer(TexteException(e) + QStringLiteral("\r\n") + LoadResString(SCawFermerMalgreTout))) return true;
        EdPortTcp->setValue(r.PrefixeUrlDecompose.PortTcp);
        Onglets->setCurrentWidget(OngletLiaisons);
        return false;
    }
    return true;
}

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
            const QString message = FMessage;
            const uint8_t genre = FGenreMessage;
            FMessageEnAttente = false;
            FMessage.clear();
            if (AfficherMessage) AfficherMessage(message, genre);
        }
        return true;
    }
    if (AEvenement->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(AEvenement)->key() == Qt::Key_F5) {
        Actualiser();
        return true;
    }
    return QWidget::event(AEvenement);
}

void TFrameConfigAdminWindows::Signaler(const std::exception& AException)
{
    const QString message = TexteException(AException);
    if (!message.isEmpty() && AfficherMessage) AfficherMessage(message, 0);
}

void TFrameConfigAdminWindows::SelectionnerReservation(const QString& APrefixe)
{
    for (int i = 0; i < FReservations.size(); ++i)
        if (FReservations[i].PrefixeUrl == APrefixe) {
            ListeReservations->selectRow(i);
            return;
        }
}

void TFrameConfigAdminWindows::ReserverPrefixe(const QString& APrefixe)
{
    if (!FAdministrateur) throw Exception(LoadResString(SCawIlFautAdministrateur));
    // the window's buttons pass the request's checks: any program of the session can press them
    VerifierPrefixeUrl(APrefixe, QStringLiteral("UrlAReserver"));
    try {
        FAdminConfigHttp->CreerReservation(TypeReservationUrl::Create(APrefixe, QString::fromLatin1(SddlReservation)));
    } catch (...) {
        Actualiser();
        throw;
    }
    Actualiser();
    SelectionnerReservation(APrefixe);
    SignalerMessage(Format(LoadResString(SCawPrefixeReserve), {APrefixe}), 3);
}

void TFrameConfigAdminWindows::SupprimerReservationSelectionnee()
{
    const int ligne = ListeReservations->currentRow();
    if (!FAdministrateur || ligne < 0 || ligne >= FReservations.size()) return;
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

void TFrameConfigAdminWindows::ModifierDroitsReservationSelectionnee()
{
    const int ligne = ListeReservations->currentRow();
    if (!FAdministrateur || ligne < 0 || ligne >= FReservations.size() || !EditerDroits) return;
    const TypeReservationUrl r = FReservations[ligne];
    try {
        const QString montre = QString(r.Sddl).replace(QStringLiteral("GA"), QStringLiteral("GXGW"));
        QString sddl = EditerDroits(r.PrefixeUrl, montre);
        // cancelled, or saved as it was: the reservation stays untouched
        if (sddl.isEmpty() || sddl == montre) return;
        sddl.replace(QStringLiteral("GXGW"), QStringLiteral("GA"));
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

void TFrameConfigAdminWindows::SurChangementTypesLiaisons()
{
    edHote->setEnabled(cbHote->isChecked() && cbHote->isEnabled());
    const int n = int(cbHote->isChecked()) + int(cbDefautIpV4->isChecked()) + int(cbDefautIpV6->isChecked());
    BtnCreerLiaisons->setText(LoadResString(n == 1 ? SCawCreerLaLiaison : SCawCreerLesLiaisons));
    BtnCreerLiaisons->setEnabled(FAdministrateur && n > 0);
}

void TFrameConfigAdminWindows::CreerLiaisons()
{
    if (!FAdministrateur) return;
    try {
        const int port = EdPortTcp->value();
        VerifierPortTcp(port, QStringLiteral("Port TCP"));
        const QString hote = edHote->text().trimmed().toLower();
        if (cbHote->isChecked()) {
            if (hote.isEmpty()) throw Exception(LoadResString(SCawHoteObligatoire));
            VerifierHote(hote, QStringLiteral("Hôte"));
        }
        const RefPtr<IMagasinCertificats> magasin = OuvrirMagasinCertificats(QStringLiteral("MY"), true);
        const QList<RefPtr<ICertificat>> certificats = magasin->ListerCertificats();
        if (certificats.isEmpty()) throw Exception(LoadResString(SCawAucunCertificat));
        QStringList choix;
        for (const RefPtr<ICertificat>& c : certificats)
            choix.append(c->GetNomConvivial() + QStringLiteral(" (") + c->GetEmpreinteSha1().EnHexa() + u')');
        const QString choisi = ChoisirCertificat ? ChoisirCertificat(choix) : QString();
        const qsizetype n = choix.indexOf(choisi);
        if (n < 0) return;
        const RefPtr<ICertificat> certificat = certificats[n];
        VerifierCertificatServeurTLS(certificat.Get());
        // the web services read the key through their group, no one else
        OuvrirCleAuGroupe(magasin->GetHandle(), certificat->GetEmpreinteSha1().EnHexa() + QStringLiteral(".key"));
        TypeLiaisonCertificat base;
        base.Sha1Certificat = certificat->GetEmpreinteSha1();
        base.NomMagasin = QStringLiteral("MY");
        base.AppId = AppIdLiaisons;
        int creees = 0;
        try {
            if (cbHote->isChecked()) {
                try {
                    TesterCertificatServeurTLS(hote, certificat.Get());
                } catch (const std::exception&) {
                    throw Exception(Format(LoadResString(SCawCertificatHote), {hote}));
                }
                TypeLiaisonCertificat l = base;
                l.MasqueReseau = ChaineEnAdresseWinsock(AF_INET, QStringLiteral("0.0.0.0:%1").arg(port));
                l.Hote = hote;
                FAdminConfigHttp->CreerLiaisonCertificat(l);
                ++creees;
            }
            if (cbDefautIpV4->isChecked()) {
                TypeLiaisonCertificat l = base;
                l.MasqueReseau = ChaineEnAdresseWinsock(AF_INET, QStringLiteral("0.0.0.0:%1").arg(port));
                FAdminConfigHttp->CreerLiaisonCertificat(l);
                ++creees;
            }
            if (cbDefautIpV6->isChecked()) {
                TypeLiaisonCertificat l = base;
                l.MasqueReseau = ChaineEnAdresseWinsock(AF_INET6, QStringLiteral("[::]:%1").arg(port));
                FAdminConfigHttp->CreerLiaisonCertificat(l);
                ++creees;
            }
        } catch (...) {
            Actualiser();
            throw;
        }
        Actualiser();
        if (AfficherMessage) AfficherMessage(LoadResString(creees == 1 ? SCawLiaisonCreee : SCawLiaisonsCreees), 3);
    } catch (const std::exception& e) {
        Signaler(e);
    }
}

void TFrameConfigAdminWindows::SupprimerLiaisonSelectionnee()
{
    const int ligne = ListeLiaisons->currentRow();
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

void TFrameConfigAdminWindows::ImporterCertificat(const QString& AFichier, const QString& AMotDePasse,
                                                  const QString& AFichierCle)
{
    if (!FAdministrateur) return;
    try {
        QFile f(AFichier);
        if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024)
            throw Exception(Format(LoadResString(SCawCertificatIllisible), {AFichier}));
        const QByteArray octets = f.readAll();
        RefPtr<ICertificat> certificat;
        const QString suffixe = QFileInfo(AFichier).suffix().toLower();
        if (suffixe == QLatin1String("p12") || suffixe == QLatin1String("pfx")) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(octets.constData());
            PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(octets.size()));
            EVP_PKEY* cle = nullptr;
            X509* x509 = nullptr;
            const QByteArray mdp = AMotDePasse.toUtf8();
            const bool ok = p12 && PKCS12_parse(p12, mdp.constData(), &cle, &x509, nullptr) == 1 && x509;
            if (p12) PKCS12_free(p12);
            if (!ok) {
                if (cle) EVP_PKEY_free(cle);
                if (x509) X509_free(x509);
                throw Exception(Format(LoadResString(SCawCertificatIllisible), {AFichier}));
            }
            certificat = CreerCertificat(x509, false, cle);
        } else {
            QByteArray cle;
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
        if (ajoute->PossedeClePrivee())
            OuvrirCleAuGroupe(magasin->GetHandle(), ajoute->GetEmpreinteSha1().EnHexa() + QStringLiteral(".key"));
        Actualiser();
        if (AfficherMessage) AfficherMessage(Format(LoadResString(SCawCertificatImporte), {ajoute->GetNomConvivial()}), 3);
    } catch (const std::exception& e) {
        Signaler(e);
    }
}

void TFrameConfigAdminWindows::ActionDeService(const TypeParamGestionServiceWindows& AService, bool AModeSilencieux,
                                               bool ASansMessageReussite)
{
    using A = TypeGenreActionServiceWindows;
    bool succes = false;
    QString texte;
    // a request built by the window passes the request's checks too
    TypeParamConfigAdminWindows verification;
    verification.ServiceWindows = AService;
    VerifierParamConfigAdminWindows(verification);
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
    case A::GASW_Demarrage: succes = etat(4); break;
    case A::GASW_Arret: succes = etat(1); break;
    default: break;
    }
    ActualiserServices();
    if (AModeSilencieux) return;
    if (!succes) SignalerMessage(LoadResString(SCawRenouvelerPlusTard), 0);
    else if (!texte.isEmpty() && !ASansMessageReussite) SignalerMessage(texte, 3);
}

bool TFrameConfigAdminWindows::ChangerEtatService(const TypeInfosServiceNT& AService, uint32_t AEtat)
{
    uint32_t obtenu = 0, code = 0;
    try {
        const bool ok = TServiceControlManager::ChangerEtatServiceNT(AService.Ident, AEtat, FAttente.Get(), obtenu, code);
        ActualiserServices();
        if (ok) return true;
        QString message;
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
    const QString question = AServices.size() == 1 ? Format(LoadResString(AUn), {AServices[0].Titre}) : LoadResString(APlusieurs);
    if (!AFrame.Confirmer(question)) return;
    for (const TypeInfosServiceNT& s : AServices)
        if (!AAction(s)) break;
}

} // namespace

void TFrameConfigAdminWindows::LancerServices()
{
    if (!FAdministrateur) return;
    QList<TypeInfosServiceNT> choisis;
    for (const TypeInfosServiceNT& s : ServicesSelectionnes())
        if (EstArreteOuSuspendu(s)) choisis.append(s);
    AppliquerAuxServices(*this, choisis, SCawDemarrerLeService, SCawDemarrerLesServices, [this](const TypeInfosServiceNT& s) {
        try {
            VerifierServiceDeLaFamille(s.Ident);
        } catch (const std::exception& e) {
            Signaler(e);
            return false;
        }
        return ChangerEtatService(s, 4);
    });
}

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

namespace {

// Closing asks the frame first.
class TFenetreConfigAdminWindows : public QDialog
{
public:
    explicit TFenetreConfigAdminWindows(QWidget* AOwner) : QDialog(AOwner) {}
    TFrameConfigAdminWindows* Frame = nullptr;
    // the main form of the elevated copy: closing it ends the copy
    bool TerminerALaFermeture = false;

protected:
    void closeEvent(QCloseEvent* AEvenement) override
    {
        if (Frame && !Frame->FermetureAutorisee()) {
            AEvenement->ignore();
            return;
        }
        QDialog::closeEvent(AEvenement);
        done(0);
        if (TerminerALaFermeture) TApplicationVelloriaVcl::Terminer();
    }
    void keyReleaseEvent(QKeyEvent* AEvenement) override
    {
        if (Frame && AEvenement->key() == Qt::Key_F5) Frame->Actualiser();
        QDialog::keyReleaseEvent(AEvenement);
    }
    void reject() override { close(); }
};

} // namespace

TFicheConfigAdminWindows::TFicheConfigAdminWindows(QWidget* AOwner, bool AModale, const QString& AFichierConfigHttp)
{
    auto* fenetre = new TFenetreConfigAdminWindows(AOwner);
    FFenetre = fenetre;
    FFenetre->setObjectName(QStringLiteral("FicheConfigAdminWindows"));
    FFenetre->setModal(AModale);
    if (!AModale) FFenetre->setAttribute(Qt::WA_QuitOnClose, true);
    auto* d = new QVBoxLayout(FFenetre);
    d->setContentsMargins(0, 0, 0, 0);
    FFrame = new TFrameConfigAdminWindows(FFenetre, AFichierConfigHttp);
    fenetre->Frame = FFrame;
    fenetre->TerminerALaFermeture = !AModale;
    d->addWidget(FFrame);
    FFenetre->resize(900, 560);
}

TFicheConfigAdminWindows::~TFicheConfigAdminWindows()
{
    delete FFenetre;
}

QWidget* TFicheConfigAdminWindows::Fenetre()
{
    return FFenetre;
}

bool TFicheConfigAdminWindows::Preparer(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions,
                                        IAttente* AAttente)
{
    FFenetre->setWindowTitle(AParam.Titre);
    return FFrame->Initialiser(AParam, ASessions, AAttente);
}

void AfficherConfigAdminWindowsDansProcessus(QWidget* AOwner, const TypeParamConfigAdminWindows& AParam,
                                             ISessionsClientsHttp* ASessions, IAttente* AAttente)
{
    TFicheConfigAdminWindows fiche(AOwner, true);
    if (fiche.Preparer(AParam, ASessions, AAttente)) static_cast<QDialog*>(fiche.Fenetre())->exec();
    else QCoreApplication::processEvents();   // the notices of the initialisation
}
