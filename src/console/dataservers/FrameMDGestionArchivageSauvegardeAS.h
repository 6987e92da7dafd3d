#pragma once
// The page "Sauvegardes et archives" of a data server: the backup and archive settings bound to
// the entity's backups extension and folder chooser, following the server through the entity's
// refresh service, and the list of backups and archives from which one goes back into service.
#include "console/dataservers/FicheCPArchivageEtSauvegarde.h"
#include "console/dataservers/FicheListeSauvegardesEtArchives.h"
#include "console/shell/InstanciateurFrameAS.h"

class TGestionServeurAdministreServeurMD;
class TGestionASParametresAffichage;

class TFicheListeSauvegardesEtArchivesAS : public TFicheListeSauvegardesEtArchives
{
    VW_CLASS(TFicheListeSauvegardesEtArchivesAS, TFicheListeSauvegardesEtArchives)
public:
    TFicheListeSauvegardesEtArchivesAS(QObject* AOwner, TGestionASArchivageEtSauvegarde* AGestion,
                                       TGestionASParametresAffichage* AParametresAffichage);

    bool ConsulterSauvegarde(const QString&, TypeFormatFichierArchive, TypeEnumereTypeArchi, TDateTime) override { return false; }
    void MettreEnServiceArchive(const QString& AChemin, TypeFormatFichierArchive AFormat, TypeEnumereTypeArchi AType,
                                TDateTime ADate) override;
    TypeAffichageListeArchi LireArticleBaseCourante() override;
    // A failure is said in the window, never shown as an empty list.
    TArrayOfTypeAffichageListeArchi LireListe() override;
    TArrayOfTypeAffichageListeArchi LireListeSurPeriode(TDateTime, TDateTime) override { return {}; }
    IPersistanceColonnes* GetPersonnalisationListe(const QString& AGuid) override;

    // The last loading's error; empty after a success.
    QString ErreurChargement;

    TypeParametresArchivage ParametresArchivage;
    TypeParametresSauvegarde ParametresSauvegarde;

private:
    TGestionASArchivageEtSauvegarde* FGestion;   // the entity's
    TGestionASParametresAffichage* FParametresAffichage;
};

class TFrameMDGestionArchivageSauvegardeAS : public TFicheCPArchivageEtSauvegarde
{
    VW_CLASS(TFrameMDGestionArchivageSauvegardeAS, TFicheCPArchivageEtSauvegarde)
public:
    TFrameMDGestionArchivageSauvegardeAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite);
    ~TFrameMDGestionArchivageSauvegardeAS() override;

    // The list window over the entity, modal; the display settings loaded before and saved after.
    void BtnRestaurerBaseClick(QObject* ASender);
    // Tests answer the list window instead of showing it.
    static inline std::function<void(TFicheListeSauvegardesEtArchivesAS*)> MontrerListe;

private:
    TGestionServeurAdministreServeurMD* FEntite;   // not owned
    RefPtr<TGestionASArchivageEtSauvegarde> FGestion;
};

class TInstanciateurFrameMDGestionArchivageEtSauvegarde : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameMDGestionArchivageEtSauvegarde, TInstanciateurFrameAS)
public:
    using inherited::inherited;
    QWidget* CreerFrame(QWidget* AOwner) override;
};

// The page's registration under "SAUVEGARDEETARCHIVAGE".
void DeclarerPageSauvegardesEtArchives();
