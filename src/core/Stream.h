#pragma once
// Byte streams as the original's run-time library has them: a position, a size, reads and
// writes that report how many bytes they moved. Memory streams hold their bytes; a device
// stream reads and writes a QIODevice it does not own.
#include "core/Exception.h"
#include "core/Object.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class QFile;
class QIODevice;

enum class TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject
{
    VW_CLASS(TStream, TObject)
public:
    // The bytes moved, fewer than asked at the end of the data or when the medium refuses.
    virtual int64_t Read(void* ABuffer, int64_t ACount) = 0;
    virtual int64_t Write(const void* ABuffer, int64_t ACount) = 0;
    // The new position.
    virtual int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) = 0;

    virtual int64_t GetSize();
    virtual void SetSize(int64_t ATaille);
    int64_t GetPosition() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t APosition) { Seek(APosition, TSeekOrigin::soBeginning); }

    // Asks a memory stream for room up to ACapacite bytes; other streams ignore it.
    virtual void AjusterCapacite(int64_t ACapacite);
    // Bytes between the position and the end; -1 when the stream cannot tell (pipes, sockets).
    virtual int64_t Restant();

    // Raise "Erreur de lecture du flux" / "Erreur d'écriture dans le flux" on a short move.
    void ReadBuffer(void* ABuffer, int64_t ACount);
    void WriteBuffer(const void* ABuffer, int64_t ACount);
};

class TMemoryStream : public TStream
{
    VW_CLASS(TMemoryStream, TStream)
public:
    TMemoryStream() = default;

    int64_t Read(void* ABuffer, int64_t ACount) override;
    int64_t Write(const void* ABuffer, int64_t ACount) override;
    int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override;
    int64_t GetSize() override { return FTaille; }
    void SetSize(int64_t ATaille) override;
    void AjusterCapacite(int64_t ACapacite) override;
    int64_t Restant() override { return FPosition >= 0 && FPosition < FTaille ? FTaille - FPosition : 0; }

    int64_t Capacite() const { return FTampon.size(); }
    const char* Memory() const { return FTampon.constData(); }
    // Position and size without a virtual call, for readers that decode in place.
    int64_t PositionMemoire() const { return FPosition; }
    int64_t TailleMemoire() const { return FTaille; }
    void AvancerMemoire(int64_t ANombre) { FPosition += ANombre; }
    // For writers that encode in place: when the position is the end, room for at least ANombre
    // more bytes there (nil otherwise); AjouterEcrits keeps the ANombre bytes written from it.
    char* PlaceEnFin(int64_t ANombre);
    void AjouterEcrits(int64_t ANombre)
    {
        FPosition += ANombre;
        FTaille = FPosition;
    }
    // A copy of the bytes, from the start to the size.
    QByteArray Bytes() const { return QByteArray(FTampon.constData(), qsizetype(FTaille)); }
    void Clear();
    // Starts again at position 0 over AOctets (shared, not copied); with no bytes, empty but
    // keeping its room for writing when that room is its own.
    void Reinitialiser(const QByteArray& AOctets = {});

protected:
    QByteArray FTampon;   // its size is the capacity; only the first FTaille bytes are data
    int64_t    FTaille = 0;
    int64_t    FPosition = 0;
};

// A memory stream that starts with the given bytes, positioned at 0.
class TBytesStream : public TMemoryStream
{
    VW_CLASS(TBytesStream, TMemoryStream)
public:
    explicit TBytesStream(const QByteArray& AOctets = {});
};

// A stream over a Qt device (file, buffer, socket), which stays its owner's.
class TDeviceStream : public TStream
{
    VW_CLASS(TDeviceStream, TStream)
public:
    explicit TDeviceStream(QIODevice* ADevice) : FDevice(ADevice) {}
    QIODevice* Device() const { return FDevice; }

    int64_t Read(void* ABuffer, int64_t ACount) override;
    int64_t Write(const void* ABuffer, int64_t ACount) override;
    int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override;
    int64_t GetSize() override;
    int64_t Restant() override;

private:
    QIODevice* FDevice;
};

VW_EXCEPTION_CLASS(EFOpenError, Exception);
VW_EXCEPTION_CLASS(EFCreateError, Exception);
VW_EXCEPTION_CLASS(EResNotFound, Exception);

// Opening modes of a file stream (the share flags of the original have no meaning here).
namespace ModesFichier {
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmCreate = 0xFF00;   // created or emptied, then read and written
} // namespace ModesFichier

// A stream over a file it opens and owns. Raises EFCreateError "Impossible de créer le fichier
// "%s". %s" or EFOpenError "Impossible d'ouvrir le fichier "%s". %s" with the system's reason.
class TFileStream : public TDeviceStream
{
    VW_CLASS(TFileStream, TDeviceStream)
public:
    TFileStream(const QString& AFileName, uint16_t AMode);
    ~TFileStream() override;

    const QString& FileName() const { return FFileName; }
    bool EnEcriture() const { return FMode != ModesFichier::fmOpenRead; }
    void SetSize(int64_t ATaille) override;

protected:
    // Opens the path again, without emptying it, positioned at the end: after the file was
    // replaced by another one under the same name, the stream follows the new one.
    void Rouvrir();

private:
    TFileStream(std::unique_ptr<QFile> AFichier, const QString& AFileName, uint16_t AMode);
    void Ouvrir(bool AVider);

    std::unique_ptr<QFile> FFichier;
    QString  FFileName;
    uint16_t FMode;
};

// The bytes of an embedded resource (":/name" of the program's resources), read-only.
// Raises EResNotFound "Ressource %s introuvable".
class TResourceStream : public TBytesStream
{
    VW_CLASS(TResourceStream, TBytesStream)
public:
    explicit TResourceStream(const QString& ANom);
};
