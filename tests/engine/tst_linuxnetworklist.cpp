#include "linuxnetworklist.h"

#include <QtTest>

using Platform::LinuxNetworkList;

namespace {

const QByteArray ipv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const QByteArray ipv4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const QByteArray ipv4Subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const QByteArray ipv4DefaultDown = "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
const QByteArray ipv4Loopback = "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n";
const QByteArray ipv6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                               "fd000000000000000000000000000001 00000400 00000002 00000000 00000003 eth0\n";
const QByteArray ipv6RejectOnLoopback = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                        "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
const QByteArray ipv6LinkLocal = "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
                                 "00000000000000000000000000000000 00000100 00000002 00000000 00000001 eth0\n";
const QByteArray ipv6Subnet = "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 "
                              "00000000000000000000000000000000 00000100 00000001 00000000 00000001 eth0\n";

} // namespace

class LinuxNetworkListTest : public QObject
{
    Q_OBJECT

private slots:
    void bitsFromRoutes_data();
    void bitsFromRoutes();
    void bitsFromNetworkManager_data();
    void bitsFromNetworkManager();
    void systemListAnswers();
};

void LinuxNetworkListTest::bitsFromRoutes_data()
{
    QTest::addColumn<QByteArray>("ipv4");
    QTest::addColumn<QByteArray>("ipv6");
    QTest::addColumn<unsigned>("bits");
    QTest::newRow("nothing") << QByteArray() << QByteArray() << 0u;
    QTest::newRow("headerOnly") << ipv4Header << QByteArray() << 0u;
    QTest::newRow("loopbackOnly") << ipv4Header + ipv4Loopback << ipv6RejectOnLoopback << 0u;
    QTest::newRow("ipv4Default") << ipv4Header + ipv4Default + ipv4Subnet << QByteArray()
                                 << unsigned(LinuxNetworkList::Ipv4Internet | LinuxNetworkList::Ipv4LocalNetwork);
    QTest::newRow("ipv4SubnetOnly") << ipv4Header + ipv4Subnet << ipv6LinkLocal << unsigned(LinuxNetworkList::Ipv4LocalNetwork);
    QTest::newRow("defaultRouteDown") << ipv4Header + ipv4DefaultDown << QByteArray() << 0u;
    QTest::newRow("linkLocalOnly") << ipv4Header << ipv6LinkLocal << 0u;
    QTest::newRow("ipv6Default") << ipv4Header << ipv6Default + ipv6Subnet
                                 << unsigned(LinuxNetworkList::Ipv6Internet | LinuxNetworkList::Ipv6LocalNetwork);
    QTest::newRow("garbage") << QByteArray("\x01\x02 \t\n\n x") << QByteArray("only three fields\n") << 0u;
}

void LinuxNetworkListTest::bitsFromRoutes()
{
    QFETCH(QByteArray, ipv4);
    QFETCH(QByteArray, ipv6);
    QFETCH(unsigned, bits);
    QCOMPARE(LinuxNetworkList::bitsFromRoutes(ipv4, ipv6), bits);
}

void LinuxNetworkListTest::bitsFromNetworkManager_data()
{
    QTest::addColumn<unsigned>("connectivity");
    QTest::addColumn<unsigned>("state");
    QTest::addColumn<bool>("known");
    QTest::addColumn<unsigned>("bits");
    QTest::newRow("full") << 4u << 70u << true << unsigned(LinuxNetworkList::Ipv4Internet);
    QTest::newRow("limited") << 3u << 70u << true << unsigned(LinuxNetworkList::Ipv4LocalNetwork);
    QTest::newRow("portal") << 2u << 60u << true << unsigned(LinuxNetworkList::Ipv4LocalNetwork);
    QTest::newRow("none") << 1u << 70u << true << 0u;
    QTest::newRow("uncheckedGlobal") << 0u << 70u << true << unsigned(LinuxNetworkList::Ipv4Internet);
    QTest::newRow("uncheckedSite") << 0u << 60u << true << unsigned(LinuxNetworkList::Ipv4LocalNetwork);
    QTest::newRow("uncheckedDisconnected") << 0u << 20u << false << 0u;
}

void LinuxNetworkListTest::bitsFromNetworkManager()
{
    QFETCH(unsigned, connectivity);
    QFETCH(unsigned, state);
    QFETCH(bool, known);
    QFETCH(unsigned, bits);
    unsigned result = 0;
    QCOMPARE(LinuxNetworkList::bitsFromNetworkManager(connectivity, state, result), known);
    if (known)
        QCOMPARE(result, bits);
}

// Whatever this machine's network, the session answers without failing.
void LinuxNetworkListTest::systemListAnswers()
{
    const std::unique_ptr<Platform::NetworkList> list = Platform::makeNetworkList();
    QVERIFY(list);
    QVERIFY(list->initialize());
    QVERIFY(list->create());
    bool connected = false;
    unsigned bits = 0;
    QVERIFY(list->isConnectedToInternet(connected));
    QVERIFY(list->connectivity(bits));
    QCOMPARE(connected, (bits & (LinuxNetworkList::Ipv4Internet | LinuxNetworkList::Ipv6Internet)) != 0);
    list->release();
    list->uninitialize();
}

QTEST_GUILESS_MAIN(LinuxNetworkListTest)
#include "tst_linuxnetworklist.moc"
