#pragma once
// A file on a local disk or a share, read and written through a binary formatter that it owns,
// with its opening policy: creation of a missing file and its folders, replacement of an
// existing file that keeps the old content until the new one is complete, a sharing mode held
// against other openers, copying of another formatted file, and a test that the handle still
// answers.
#include "platform/SharedFile.h"
#include "serialisation/BinaryFormatter.h"
#include <memory>

VW_RESOURCESTRING_EXTERNE(SImpossibleCreerFichier);

// A file stream with sharing rights, flush and whole replacement. Reads go through a buffer:
// the formatters read a base value by value.
class TFluxFichierPartage : public TStream
{
    VW_CLASS(TFluxFichierPartage, TStream)
public:
    static constexpr int64_t TailleTampon = 65536;

    // ASeulEcrivain: no other opener may write the file, so that its size follows our own writes.
    explicit TFluxFichierPartage(std::unique_ptr<SharedFile> AFichier, bool ASeulEcrivain = false)
        : FFichier(std::move(AFichier)), FSeulEcrivain(ASeulEcrivain)
    {
    }

    int64_t Read(void* ABuffer, int64_t ACount) override;
    int64_t Write(const void* ABuffer, int64_t ACount) override;
    int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override;
    int64_t GetSize() override;
    // Raises "Erreur d'écriture dans le flux" when the system refuses.
    void SetSize(int64_t ATaille) override;
    int64_t Restant() override;

    SharedFile* Fichier() const { return FFichier.get(); }
    // After the file under the handle changed (replacement): forgets what was read and its size.
    void Oublier();

private:
    void OublierLecture();

    std::unique_ptr<SharedFile> FFichier;
    int64_t FPosition = 0;
    QByteArray FTampon;            // the bytes from FDebutTampon
    int64_t FDebutTampon = 0;
    int64_t FTailleConnue = -1;    // the size seen at the last fill or write, -1 unknown
    bool FSeulEcrivain = false;
    int64_t FTailleEcrite = -1;    // sole writer: the size after our last change, -1 unknown
};

class TFichierReseau : public TObjetInterfacable
{
    VW_CLASS(TFichierReseau, TObjetInterfacable)
public:
    // Opening modes: access and what other openers may do.
    struct TypeDroitsOuverture
    {
        uint16_t Flags;
        bool Ecriture;
        bool PartageLecture;
        bool PartageEcriture;
    };
    static TypeDroitsOuverture DroitsOuverture(int32_t AMode);

    // Opening attempts with AInsister, and the pause between two.
    static constexpr int32_t NombreEssaisOuverture = 3;
    static constexpr int32_t PauseEssaisOuvertureMs = 100;

    // Over an existing stream, owned when ALibererFlux. Freed by its creator.
    TFichierReseau(TStream* AFlux, bool ALibererFlux);
    ~TFichierReseau() override;

    // Raise EFCreateError "Impossible de créer le fichier %s" with the full path. With AEcraser
    // the content seen is empty; it takes the old content's place at Valider, and the old
    // content stays whole until then.
    static TFichierReseau* CreateFichier(const QString& AFileName, int32_t AMode, bool ACreer, bool AEcraser,
                                         bool AInsister);
    // CreateFichier, then the source's whole content copied in pieces of 1 MiB, then Valider.
    static TFichierReseau* CreateCopie(TFichierReseau* ASource, const QString& AFileName, int32_t AMode, bool ACreer,
                                       bool AEcraser, bool AInsister);

    TBinaryFormatter* GetFormateur() const { return FFormateur; }
    TStream* GetFlux() const { return FFormateur->GetFlux(); }
    // The file stream, nil over another stream.
    TFluxFichierPartage* GetFluxFichier() const;
    bool FichierAccessible();
    // A reader whose file was replaced by another opener's save (the path names another file)
    // takes the new one: True when it did.
    bool SuivreRemplacement();
    // Puts the content written since a replacing opening in the file's place (synced).
    void Valider();
    // The whole content replaced by AOctets; a file keeps its old content whole until the new
    // one is on the medium. 0 or the Windows code of the failure.
    uint32_t RemplacerContenu(const QByteArray& AOctets);

    // The formatter's interfaces are the file's.
    bool GetInterface(const TGUID& AIid, void** AObj) override;

private:
    TBinaryFormatter* FFormateur;
    QString FNomFichier;
};
