/*
 * Encodes a maximum discount password as a salted SHA-256 text and checks a typed password against
 * the stored one. Both paths compute the digest through the same helper, so a change to its input
 * order or encoding would make every stored digest stop matching.
 */
#include "password_sconto_massimo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

const QString prefisso_password_sconto = QStringLiteral("sha256$");

QByteArray impronta_password_sconto(const QByteArray& sale, const QString& testo)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(sale);
    h.addData(testo.toUtf8());
    return h.result();
}

// Every byte is looked at whatever the first difference.
bool uguali_tempo_costante(const QByteArray& a, const QByteArray& b)
{
    // Starting from the lengths makes a text differ from its own prefix, which the loop over the
    // shorter length would not notice.
    unsigned differenza = unsigned(a.size() ^ b.size());
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        differenza |= unsigned(quint8(a[i]) ^ quint8(b[i]));
    return differenza == 0;
}

} // namespace

QString codifica_password_sconto_massimo(const QString& testo)
{
    if (testo.isEmpty())
        return QString();
    // Left uninitialised because the next call fills all 16 bytes, as four 32-bit words.
    QByteArray sale(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(sale.data()),
                                         reinterpret_cast<quint32*>(sale.data() + sale.size()));
    return prefisso_password_sconto + QString::fromLatin1(sale.toHex()) + u'$' +
        QString::fromLatin1(impronta_password_sconto(sale, testo).toHex());
}

bool controlla_password_sconto_massimo(const QString& memorizzata, const QString& digitata)
{
    if (memorizzata.isEmpty())
        return false;
    if (!memorizzata.startsWith(prefisso_password_sconto))
        return uguali_tempo_costante(memorizzata.toUtf8(), digitata.toUtf8());
    // After the prefix, "ab$cd" splits into salt "ab" and digest "cd"; any other number of parts
    // is refused.
    const QStringList parti = memorizzata.mid(prefisso_password_sconto.size()).split(u'$');
    if (parti.size() != 2)
        return false;
    const QByteArray sale = QByteArray::fromHex(parti[0].toLatin1());
    return uguali_tempo_costante(QByteArray::fromHex(parti[1].toLatin1()), impronta_password_sconto(sale, digitata));
}
