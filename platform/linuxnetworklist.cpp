/*
 * Answers the NetworkList questions from one snapshot of connectivity bits. create fills the
 * snapshot, from NetworkManager over D-Bus if that gives a clear answer and from the kernel's
 * routing tables if not; the two query methods only read it. Both sources are translated by static
 * functions that work on plain values and text.
 */
#ifndef _WIN32

#include "linuxnetworklist.h"

#include "systemnetworklist.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QList>

namespace Platform {

namespace {

constexpr unsigned routeUp = 0x0001;
constexpr unsigned routeReject = 0x0200;

// NetworkManager's NMConnectivityState and NMState values.
enum : unsigned { ConnectivityUnknown = 0, ConnectivityNone = 1, ConnectivityPortal = 2, ConnectivityLimited = 3, ConnectivityFull = 4 };
enum : unsigned { StateConnectedLocal = 50, StateConnectedSite = 60, StateConnectedGlobal = 70 };

bool readProperty(const QString &name, unsigned &value)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("/org/freedesktop/NetworkManager"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.freedesktop.NetworkManager") << name;
    // Blocks for at most 2000 ms, so a service that hangs delays the analysis but cannot stop it.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    bool ok = false;
    // Properties.Get wraps the value in a D-Bus variant, which has to be unwrapped before the
    // number can be read.
    value = reply.arguments().first().value<QDBusVariant>().variant().toUInt(&ok);
    return ok;
}

// Both properties must be readable, even where Connectivity alone would decide. On false, bits is
// left untouched and the caller turns to the routes.
bool askNetworkManager(unsigned &bits)
{
    unsigned connectivity = 0;
    unsigned state = 0;
    return readProperty(QStringLiteral("Connectivity"), connectivity)
           && readProperty(QStringLiteral("State"), state)
           && LinuxNetworkList::bitsFromNetworkManager(connectivity, state, bits);
}

// A file that cannot be opened reads as empty, which the parsers take as a table without routes.
QByteArray readProcFile(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// simplified() turns tabs and runs of spaces into single spaces, so the split gives one item per
// column. A blank line gives a single empty item, which the size checks drop.
QList<QByteArray> fieldsOf(const QByteArray &line)
{
    return line.simplified().split(' ');
}

unsigned ipv4Bits(const QByteArray &routes)
{
    unsigned bits = 0;
    const QList<QByteArray> lines = routes.split('\n');
    for (int i = 1; i < lines.size(); ++i) {  // the first line names the columns
        const QList<QByteArray> f = fieldsOf(lines.at(i));
        if (f.size() < 8 || f.at(0) == "lo")
            continue;
        const unsigned flags = f.at(3).toUInt(nullptr, 16);
        if (!(flags & routeUp) || (flags & routeReject))
            continue;
        // Destination and mask must both be 0. A route to the lower half of the address space also
        // has destination 00000000, but its mask is 00000080, so it adds only 0x20 and not 0x40.
        const bool isDefault = f.at(1).toUInt(nullptr, 16) == 0 && f.at(7).toUInt(nullptr, 16) == 0;
        bits |= isDefault ? LinuxNetworkList::Ipv4Internet : LinuxNetworkList::Ipv4LocalNetwork;
    }
    return bits;
}

// Unlike the IPv4 table, this one has no heading line, so parsing starts at the first line. The
// flags are in column 8 and the interface name in column 9.
unsigned ipv6Bits(const QByteArray &routes)
{
    unsigned bits = 0;
    for (const QByteArray &line : routes.split('\n')) {
        const QList<QByteArray> f = fieldsOf(line);
        if (f.size() < 10 || f.at(9) == "lo")
            continue;
        const unsigned flags = f.at(8).toUInt(nullptr, 16);
        if (!(flags & routeUp) || (flags & routeReject))
            continue;
        const QByteArray &destination = f.at(0);
        // The default route is the all-zero destination with prefix length 00; the prefix is
        // compared as text, in the two-digit form the kernel prints.
        if (destination == QByteArray(32, '0') && f.at(1) == "00")
            bits |= LinuxNetworkList::Ipv6Internet;
        // Link-local and multicast routes exist on every interface that is up,
        // cable or not, so they say nothing about a network.
        else if (!destination.startsWith("fe80") && !destination.startsWith("ff"))
            bits |= LinuxNetworkList::Ipv6LocalNetwork;
    }
    return bits;
}

} // namespace

bool LinuxNetworkList::initialize()
{
    return true;
}

void LinuxNetworkList::uninitialize() {}

// Must run before the queries, which would otherwise see the initial 0 and report no network. It
// cannot fail: with neither source available the bits are simply 0.
bool LinuxNetworkList::create()
{
    if (!askNetworkManager(bits))
        bits = bitsFromRoutes(readProcFile("/proc/net/route"), readProcFile("/proc/net/ipv6_route"));
    return true;
}

bool LinuxNetworkList::isConnectedToInternet(bool &connected)
{
    connected = (bits & (Ipv4Internet | Ipv6Internet)) != 0;
    return true;
}

bool LinuxNetworkList::connectivity(unsigned &bits)
{
    // The parameter hides the member of the same name, hence this->.
    bits = this->bits;
    return true;
}

void LinuxNetworkList::release() {}

// Connectivity decides first, and State is used only when it is unknown. Limited or portal gives
// 0x20, which checkConnectivity reports as ConnLocalOnly; unknown with state 70 gives 0x40, the
// internet; unknown with state 20 returns false. The IPv4 bits stand for either family here, since
// these properties do not tell them apart.
bool LinuxNetworkList::bitsFromNetworkManager(unsigned connectivity, unsigned state, unsigned &bits)
{
    switch (connectivity) {
    case ConnectivityFull:
        bits = Ipv4Internet;
        return true;
    case ConnectivityLimited:
    case ConnectivityPortal:
        bits = Ipv4LocalNetwork;
        return true;
    case ConnectivityNone:
        bits = 0;
        return true;
    default:
        break;
    }
    // Unknown: the connectivity check is off or has not run; the state then
    // tells whether a default route exists.
    if (state == StateConnectedGlobal)
        bits = Ipv4Internet;
    else if (state == StateConnectedLocal || state == StateConnectedSite)
        bits = Ipv4LocalNetwork;
    else
        return false;
    return true;
}

// A default route in either family is enough: a local IPv4 route and an IPv6 default give 0x20 |
// 0x400 = 0x420, which counts as connected.
unsigned LinuxNetworkList::bitsFromRoutes(const QByteArray &ipv4Routes, const QByteArray &ipv6Routes)
{
    return ipv4Bits(ipv4Routes) | ipv6Bits(ipv6Routes);
}

std::unique_ptr<NetworkList> makeSystemNetworkList()
{
    return std::make_unique<LinuxNetworkList>();
}

} // namespace Platform

#endif
