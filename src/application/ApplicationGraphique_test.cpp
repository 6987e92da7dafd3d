// The graphical application object: what it registers before the first window and removes at the
// end, the check of the product's data folder, and the structure spy on F11.
#include "application/ApplicationGraphique.h"
#include "application/IdentiteEssai_testsupport.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "core/execution/ServicesApplication.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QStringList GJournalGraphique;
QStringList GMessagesGraphique;
void NoterMessageGraphique(const QString& AMessage, const QString&) { GMessagesGraphique.append(AMessage); }

bool ConnuGraphique(const TGUID& AGuid)
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(AGuid);
}

// What is registered at a moment: the message stack, the skin manager, the image cache.
QString EtatGraphique()
{
    return QStringLiteral("pile %1 skin %2 images %3")
        .arg(int(ConnuGraphique(IPileGestionMessageSimple::IID)))
        .arg(int(ConnuGraphique(IGestionSkin::IID)))
        .arg(int(ConnuGraphique(IGestionCacheImages::IID)));
}

// The data folder of the product apart from the other folders, which stay writable.
class TDossiersEssai : public TAvecInterfaces<TObjetInterfacable, IDossierSpecial>
{
    VW_CLASS(TDossiersEssai, TObjetInterfacable)
public:
    TDossiersEssai(QString AAutres, QString AProduit) : inherited(true), Autres(std::move(AAutres)), Produit(std::move(AProduit)) {}
    QString GetDossier(TypeRacineDossierSpecial ABase, TypeNiveauDossierSpecial ANiveau, TypeOptionsDossierSpecial,
                       const QString&) override
    {
        const bool produit = ABase == TypeRacineDossierSpecial::RDS_DonneesCommunes && ANiveau == TypeNiveauDossierSpecial::NDS_Produit;
        return produit ? Produit : Autres;
    }
    QString GetDossierPourApplication(const QString&, TypeRacineDossierSpecial, TypeNiveauDossierSpecial,
                                      TypeOptionsDossierSpecial, const QString&) override
    {
        return Autres;
    }
    QString GetDossierContexte(IContexteExecution*) override { return Autres; }
    QString GetDossierDonnees() override { return Autres; }
    bool SetDossierDonnees(const QString&) override { return false; }
    QString Autres, Produit;
};

// Answers every box with one result and notes the texts.
class TServiceMessagesEssai : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TServiceMessagesEssai, TObjetInterfacable)
public:
    explicit TServiceMessagesEssai(int32_t AReponse) : inherited(true), FReponse(AReponse) {}
    ~TServiceMessagesEssai() override { GJournalGraphique.append("service de messages libéré : " + EtatGraphique()); }
    int32_t AfficherMessage(bool, const QString& AMessage, const QString&, uint8_t, TMsgDlgButtons, QWidget*, bool, bool,
                            uint8_t, uint8_t) override
    {
        Questions.append(AMessage);
        return FReponse;
    }
    int32_t AfficherMessageAvecDelai(const QString&, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        return FReponse;
    }
    int32_t GetParametre() override { return 0; }
    static inline QStringList Questions;

private:
    int32_t FReponse;
};

struct IFabriqueEssai : virtual IInterface
{
    VW_INTERFACE(IFabriqueEssai, "{5B0E7A51-2C4D-4E8F-9A1B-3C6D7E8F9012}")
};
struct IFabriqueEssaiB : virtual IInterface
{
    VW_INTERFACE(IFabriqueEssaiB, "{5B0E7A52-2C4D-4E8F-9A1B-3C6D7E8F9012}")
};
struct IFabriqueEssaiC : virtual IInterface
{
    VW_INTERFACE(IFabriqueEssaiC, "{5B0E7A53-2C4D-4E8F-9A1B-3C6D7E8F9012}")
};

// A factory of a shared window: notes what was there when it was made and when it goes.
class TFabriqueEssai : public TAvecInterfaces<TObjetInterfacable, IFabriqueEssai, IFabriqueEssaiB, IFabriqueEssaiC>
{
    VW_CLASS(TFabriqueEssai, TObjetInterfacable)
public:
    explicit TFabriqueEssai(QString ANom) : inherited(true), FNom(std::move(ANom))
    {
        GJournalGraphique.append(FNom + " : " + EtatGraphique() + QStringLiteral(" bulles %1").arg(int(BullesPresentes)));
    }
    ~TFabriqueEssai() override { GJournalGraphique.append(FNom + " libéré : " + EtatGraphique()); }
    static inline bool BullesPresentes = false;

private:
    QString FNom;
};

class TProgrammeGraphique : public TApplicationCommuneGraphique
{
    VW_CLASS(TProgrammeGraphique, TApplicationCommuneGraphique)
public:
    using inherited::inherited;
    std::function<void(TProgrammeGraphique&)> DansLaBoucle;
    bool BoucleAtteinte = false;
    int32_t PauseBulles = 0;

protected:
    void Initialiser() override
    {
        TFabriqueEssai::BullesPresentes = false;
        inherited::Initialiser();
    }
    void AvantBouclePrincipale() override
    {
        BoucleAtteinte = true;
        if (GestionnaireBulles()) PauseBulles = GestionnaireBulles()->PauseMasquage();
        if (DansLaBoucle) DansLaBoucle(*this);
        throw EAbort(QString());
    }
};

RefPtr<IInterface> Fabrique(const char* ANom)
{
    return RefPtr<IInterface>(static_cast<IFabriqueEssai*>(NewObject<TFabriqueEssai>(QString::fromUtf8(ANom))));
}

// A program over a data folder, with the fakes of the display layers and of the later entry points.
struct TEnvironnementGraphique
{
    QTemporaryDir Racine;
    std::unique_ptr<TProgrammeGraphique, FreeObjectDeleter> Programme;
    TAfficheurMessageApplication Precedent;
    QList<TypeParamConfigAdminWindows> Lancements;

    explicit TEnvironnementGraphique(const QString& AProduit, int32_t AReponse)
    {
        GJournalGraphique.clear();
        GMessagesGraphique.clear();
        TServiceMessagesEssai::Questions.clear();
        Precedent = DefinirAfficheurMessageApplication(&NoterMessageGraphique);
        const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
        Programme.reset(NewObject<TProgrammeGraphique>(information.Get(), nullptr));
        Programme->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossiersEssai>(
                                                              Racine.path(), AProduit.isEmpty() ? Racine.path() : AProduit)));
        TPiecesGraphiques pieces;
        pieces.CreerServiceMessages = [AReponse] {
            GJournalGraphique.append("service de messages : " + EtatGraphique());
            return RefPtr<IGestionMessageSimple>(NewObject<TServiceMessagesEssai>(AReponse));
        };
        pieces.Instanciateurs[size_t(TypeInstanciateurPartage::ipMemoDebugger)] = {IFabriqueEssai::IID, [this] {
            TFabriqueEssai::BullesPresentes = Programme->GestionnaireBulles() != nullptr;
            return Fabrique("fenêtre source");
        }};
        pieces.Instanciateurs[size_t(TypeInstanciateurPartage::ipSpellRichEditDialog)] = {IFabriqueEssaiB::IID,
                                                                                          [] { return Fabrique("correcteur"); }};
        pieces.Instanciateurs[size_t(TypeInstanciateurPartage::ipToast)] = {IFabriqueEssaiC::IID,
                                                                            [] { return Fabrique("toasts"); }};
        pieces.AutoriserCorrection = [] { GJournalGraphique.append("correction orthographique"); };
        Programme->DefinirPieces(std::move(pieces));
        DefinirGestionAssertionsInteractive({[] { GJournalGraphique.append("assertions installées"); },
                                             [] { GJournalGraphique.append("assertions retirées"); }});
        DefinirLanceurConfigAdminWindows([this](QWidget* AParent, const TypeParamConfigAdminWindows& AParam,
                                                ISessionsClientsHttp* ASessions) {
            EXPECT_EQ(AParent, nullptr);
            EXPECT_EQ(ASessions, nullptr);
            Lancements.append(AParam);
            if (Reparer) Reparer();
        });
    }
    ~TEnvironnementGraphique()
    {
        Programme.reset();
        DefinirGestionAssertionsInteractive({});
        DefinirLanceurConfigAdminWindows({});
        DefinirAfficheurMessageApplication(Precedent);
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    std::function<void()> Reparer;
};

} // namespace

// Before the first window: the message stack (before the inherited phase), the skin manager and
// the hint manager, the image cache, then the factories in their order with the spelling switch
// before the toasts, and the assertion handler; the hint stays until the pointer leaves. At the
// end everything goes in the reverse order, the message stack and the assertion handler last.
TEST(ApplicationCommuneGraphique, EnregistreDansLOrdreEtRetireALEnvers)
{
    TEnvironnementGraphique e(QString(), mrNo);
    e.Programme->DansLaBoucle = [](TProgrammeGraphique&) { GJournalGraphique.append("boucle : " + EtatGraphique()); };
    // the rights of the data folder are left as they are
    const QFileDevice::Permissions droits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(e.Racine.path(), droits));
    e.Programme->Execute();
    EXPECT_EQ(QFileInfo(e.Racine.path()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser), droits);
    EXPECT_TRUE(e.Programme->BoucleAtteinte);
    EXPECT_EQ(e.Programme->PauseBulles, 2147483647);
    EXPECT_EQ(GJournalGraphique, QStringList({
                            "service de messages : pile 0 skin 0 images 0",
                            "fenêtre source : pile 1 skin 1 images 1 bulles 1",
                            "correcteur : pile 1 skin 1 images 1 bulles 1",
                            "correction orthographique",
                            "toasts : pile 1 skin 1 images 1 bulles 1",
                            "assertions installées",
                            "boucle : pile 1 skin 1 images 1",
                            "toasts libéré : pile 1 skin 1 images 1",
                            "correcteur libéré : pile 1 skin 1 images 1",
                            "fenêtre source libéré : pile 1 skin 1 images 1",
                            "service de messages libéré : pile 0 skin 0 images 0",
                            "assertions retirées",
                        }));
    EXPECT_TRUE(TServiceMessagesEssai::Questions.isEmpty());   // a writable folder asks nothing
    EXPECT_TRUE(e.Lancements.isEmpty());
}

// A product folder that cannot be written (here under a plain file, which even the superuser
// cannot write into): the question, the elevated mode on Yes with the folder and its title,
// the folder tested again, and "Droits insuffisants" when it stays read-only: the main loop is
// skipped and Finaliser still takes everything down.
TEST(ApplicationCommuneGraphique, DossierDeDonneesEnLectureSeule)
{
    struct Cas
    {
        const char* nom;
        int32_t reponse;
        bool reparer;     // the elevated mode makes the folder writable
        bool lancement;   // the elevated mode is asked for
        bool boucle;
    };
    const Cas cas[] = {
        {"réponse Non", mrNo, false, false, false},
        {"réponse Oui, droits corrigés", mrYes, true, true, true},
        {"réponse Oui, mode élevé sans effet", mrYes, false, true, false},
    };
    for (const Cas& c : cas) {
        QTemporaryDir racine;
        const QString fichier = racine.filePath("fichier");
        const QString produit = fichier + "/Produit";
        {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        TEnvironnementGraphique e(produit, c.reponse);
        if (c.reparer)
            e.Reparer = [&] {
                QFile::remove(fichier);
                QDir().mkpath(produit);
            };
        e.Programme->Execute();
        EXPECT_EQ(TServiceMessagesEssai::Questions,
                  QStringList({"Vous devez avoir les droits en écriture sur le dossier \"" + produit
                               + "\" pour continuer.\r\nVoulez-vous corriger les droits sur ce dossier en tant "
                                 "qu'administrateur Windows ?"}))
            << c.nom;
        ASSERT_EQ(e.Lancements.size(), c.lancement ? 1 : 0) << c.nom;
        if (c.lancement) {
            const TypeParamConfigAdminWindows& p = e.Lancements.first();
            EXPECT_EQ(p.Titre, "Attribution des droits") << c.nom;
            EXPECT_EQ(p.DossierConfig, produit) << c.nom;
            EXPECT_TRUE(p.Affichages.EstVide() && p.UrlAReserver.isEmpty() && p.ServiceWindows.Identifiant.isEmpty()
                        && !p.ModeSilencieux && !p.ChangerConfigHttpSysteme)
                << c.nom;
        }
        EXPECT_EQ(e.Programme->BoucleAtteinte, c.boucle) << c.nom;
        EXPECT_EQ(GMessagesGraphique, c.boucle ? QStringList() : QStringList({"Droits insuffisants"})) << c.nom;
        // Finaliser ran: nothing of the graphical object is left
        EXPECT_EQ(EtatGraphique(), "pile 0 skin 0 images 0") << c.nom;
        EXPECT_EQ(GJournalGraphique.last(), "assertions retirées") << c.nom;
    }
}

namespace {

// Notes the key releases that reach it.
class TControleClavier : public QWidget
{
public:
    int32_t Relachements = 0;

protected:
    void keyReleaseEvent(QKeyEvent* AEvent) override
    {
        ++Relachements;
        AEvent->accept();
    }
};

// The spy: notes its openings and the drawing type it started with, changes the drawing type,
// and meets a second F11 while it is open.
class TEspionEssai : public TInstanciateurF11
{
public:
    using TInstanciateurF11::TInstanciateurF11;
    static inline QStringList Ouvertures;
    static inline QWidget* Controle = nullptr;
    void ShowInfos() override
    {
        Ouvertures.append(NomValeur(Params.DrawingType));
        Params.DrawingType = TypeDrawingType::dtMargins;
        QKeyEvent f11(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
        QApplication::sendEvent(Controle, &f11);
    }
};

} // namespace

// F11 opens the spy on its release only, once at a time, only with the library option on; the
// spy's parameters are kept for its next opening.
TEST(ApplicationCommuneGraphique, EspionDeStructureSurF11)
{
    TEnvironnementGraphique e(QString(), mrNo);
    TEspionEssai::Ouvertures.clear();
    DefinirFabriqueInstanciateurF11([](const TypeParametresF11& AParams) {
        return std::unique_ptr<TInstanciateurF11>(new TEspionEssai(AParams));
    });
    TControleClavier controle;
    TEspionEssai::Controle = &controle;
    TypeParametresF11 defaut;
    InitialiserParametresF11(defaut);
    EXPECT_EQ(defaut.CheckBoxDebugState, (std::array<bool, 5>{true, true, false, false, true}));
    EXPECT_TRUE(defaut.ShowEfficiency && defaut.ShowPictures && defaut.ShowInvisibles);
    QStringList vu;
    e.Programme->DansLaBoucle = [&](TProgrammeGraphique& AProgramme) {
        auto envoyer = [&](QEvent::Type AType, bool AAutoRepeat = false) {
            QKeyEvent f11(AType, Qt::Key_F11, Qt::NoModifier, QString(), AAutoRepeat);
            QApplication::sendEvent(&controle, &f11);
        };
        GOptionsLibrairies.EspionStructureVelloria = false;
        envoyer(QEvent::KeyRelease);
        vu.append(QStringLiteral("option éteinte : %1 ouverture(s), %2 au contrôle").arg(TEspionEssai::Ouvertures.size()).arg(controle.Relachements));
        GOptionsLibrairies.EspionStructureVelloria = true;
        envoyer(QEvent::KeyPress);
        vu.append(QStringLiteral("appui : %1 ouverture(s)").arg(TEspionEssai::Ouvertures.size()));
        envoyer(QEvent::KeyRelease);
        vu.append(QStringLiteral("relâchement : %1 ouverture(s), %2 au contrôle").arg(TEspionEssai::Ouvertures.size()).arg(controle.Relachements));
        envoyer(QEvent::KeyRelease);
        vu.append(QStringLiteral("de nouveau : %1, %2").arg(TEspionEssai::Ouvertures.join(", ")).arg(int(AProgramme.EspionOuvert())));
    };
    e.Programme->Execute();
    GOptionsLibrairies.EspionStructureVelloria = OptionsLibrairiesParDefaut.EspionStructureVelloria;
    DefinirFabriqueInstanciateurF11({});
    // the second F11 met during the opening reached the control (not handled)
    EXPECT_EQ(vu, QStringList({"option éteinte : 0 ouverture(s), 1 au contrôle", "appui : 0 ouverture(s)",
                               "relâchement : 1 ouverture(s), 2 au contrôle",
                               "de nouveau : dtControls, dtMargins, 0"}));
    EXPECT_EQ(e.Programme->ParametresF11().DrawingType, TypeDrawingType::dtMargins);
}
