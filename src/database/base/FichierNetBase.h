#pragma once
// The file of one persisted base: its name and extension, opening (the open mode is the file's
// lock against other processes), creation, copy, flush; the choice of the formatter class that
// can read it; the three phases of a read (header and parameters, items, commands), the full
// save and the appending of modification commands after a save. It keeps the base's persisted
// items in the order of their DATA blocks.
#include "database/base/NetDatabaseFormatter.h"
#include <vector>

// The error of a read stopped by damaged commands that whole batches follow: a repairing read
// (TFichierNetBase::SetReparation) keeps what precedes them.
class TErreurCommandesEndommagees : public TErreur
{
    VW_OBJET_SERIALISABLE(TErreurCommandesEndommagees, TErreur)
public:
    using TErreur::TErreur;
};
// Whether the result, or one of its descendants, is such an error.
bool EstCommandesEndommagees(IResultat* AResultat);

class TFichierNetBase : public TAvecInterfaces<TObjetInterfacable, INetEnvoiPartiel, IFichierNetBase>
{
    VW_CLASS(TFichierNetBase, TObjetInterfacable)
public:
    // Freed by its base, not by references.
    TFichierNetBase(INetBaseFichier* ANetBase, const QString& AExtension);
    ~TFichierNetBase() override;

    // INetEnvoiPartiel
    void ActiverEnvoiPartiel() override;
    void DesactiverEnvoiPartiel() override;
    bool GetEnvoiPartiel() override { return FEnvoiPartiel; }
    void SetEnvoiPartiel(bool AValeur) override;

    // IFichierNetBase
    void SetExtension(const QString& AExtension) override;
    QString GetExtension() override { return FExtension; }
    QString GetNomFichier() override { return FNomFichier; }
    void SetNomFichier(const QString& ANom, bool AExtensionDuNom) override;
    bool EstOuvert() override;
    bool Existe() override;
    bool Supprimer() override;
    TFichierReseau* GetFichierReseau() override { return FFichier; }
    void SetFichierReseau(TFichierReseau* AFichier) override;
    TFichierReseau* EchangerFichierReseau(TFichierReseau* AFichier) override { return std::exchange(FFichier, AFichier); }
    INetBaseFichier* GetNetBase() override { return FNetBase; }
    RefPtr<IResultat> PreparerDestination(const QString& ANom) override;
    RefPtr<IResultat> Copier(const QString& ADestination, bool ADepuisDisque) override;
    void EcrireDans(IFormatter* ADestination, bool AEnBloc) override;
    bool Archiver(IEcrivainArchive* AArchive, ITransformateurArchive* ATransformateur, uint8_t AMode, double AValeur,
                  const QString& ANom) override;
    RefPtr<IResultat> Creer(TypeModeOuvertureFichier AMode) override;
    RefPtr<IResultat> Ouvrir(TypeModeOuvertureFichier AMode, bool AInsister) override;
    void Fermer() override;
    void Vider() override;
    int64_t GetTaille() override;
    int32_t GetInfoClasseEcriture() override;
    void VerifierOuvert(bool ARouvrir) override;
    int32_t AjouterNetDonnee(TCustomNetDonnee* ADonnee) override;
    // The item leaves the file's list as at its destruction, but lives on (its base keeps it aside).
    void RetirerNetDonnee(TCustomNetDonnee* ADonnee);
    bool GetEcrituresNonVidees() override { return FEcrituresNonVidees; }
    // Appends whole CMD blocks and syncs them; an append that fails is cut off again, so the
    // file keeps its last complete batch.
    void EcrireCommandes(const QList<TypeCommandeSerialisee>& ACommandes) override;
    void EcrireOctetsCommandes(const QByteArray& AOctets) override;
    RefPtr<IResultat> Lire(uint8_t AMode, QStringList* AClassesTables, IProgression* AProgression) override;
    // A full save replaces the file whole (temporary file, fsync, rename, fsync of the folder):
    // a failure at any step leaves the previous save and its commands as they were.
    void Ecrire(RefPtr<IResultat>& AResultat, IFormatter* ADestination, uint8_t AMode, double AValeur, bool AEnBloc,
                bool AObservateurAncien, bool AObservateurNouveau, IProgression* AProgression, bool AInsister) override;
    RefPtr<IResultat> LireParametres(IFormatter*) override { return {}; }
    RefPtr<IResultat> EcrireParametres(IFormatter*) override { return {}; }
    TCustomNetDonnee* EchangerNetDonnees(const QString& ANom1, const QString& ANom2) override;
    RefPtr<IObservateurEcritureFichierNetBase> GetObservateurEcriture() override { return FObservateur; }
    void SetObservateurEcriture(IObservateurEcritureFichierNetBase* AObservateur) override { FObservateur = AObservateur; }

    const std::vector<TCustomNetDonnee*>& NetDonnees() const { return FNetDonnees; }
    // Where the last read found an incomplete CMD block, -1 when none.
    int64_t PositionCommandeIncomplete() const { return FPositionCommandeIncomplete; }
    // A read that meets damaged commands followed by valid batches fails with "fichier
    // endommagé"; with repair, a file open for writing keeps the batches before the damage and
    // the rest goes to a dated copy beside it (CopieEndommagee), which the read's result names.
    void SetReparation(bool AValeur) { FReparation = AValeur; }
    bool GetReparation() const { return FReparation; }
    const QString& CopieEndommagee() const { return FCopieEndommagee; }
    // While a read works on a whole copy of the file put in its place: the file itself.
    void SetFichierEnPlace(TFichierReseau* AFichier) { FFichierEnPlace = AFichier; }

protected:
    virtual RefPtr<IResultat> LireEnteteFichier(uint8_t AMode);
    virtual void LireNetDonnees(TNetFormatter* AFormateur, IResultat* AResultat, QStringList* AClassesTables,
                                IProgression* AProgression);
    virtual void LireCommandes(TNetFormatter* AFormateur, IResultat* AResultat);
    virtual RefPtr<IResultat> EcrireEnteteFichier(uint8_t AMode, double AValeur);
    virtual void EcrireNetDonnees(IResultat* AResultat, IProgression* AProgression);

private:
    void EcrireUneFois(RefPtr<IResultat>& AResultat, IFormatter* ADestination, uint8_t AMode, double AValeur, bool AEnBloc,
                       bool AObservateurAncien, bool AObservateurNouveau, IProgression* AProgression);
    void SurSuppressionNetDonnee(TCustomNetDonnee* ADonnee);
    void MettreDeCoteSuite(TFichierReseau* AFichier, const QByteArray& AOctets, int64_t APosition, const QString& AMessage,
                           IResultat* AResultat);

    bool FEnvoiPartiel = false;
    QString FExtension;
    QString FNomFichier;
    std::vector<TCustomNetDonnee*> FNetDonnees;   // not owned
    TNetFormatter* FFormateurLecture = nullptr;
    TNetFormatter* FFormateurEcriture = nullptr;
    RefPtr<IListeNetFormatterClass> FListe;
    bool FEcrituresNonVidees = false;
    RefPtr<IObservateurEcritureFichierNetBase> FObservateur;
    INetBaseFichier* FNetBase;   // the base owns its file
    RefPtr<IContexteSerialisation> FContexte;
    TFichierReseau* FFichier = nullptr;   // owned
    int64_t FPositionCommandeIncomplete = -1;
    bool FReparation = false;
    QString FCopieEndommagee;
    TFichierReseau* FFichierEnPlace = nullptr;   // not owned
};
