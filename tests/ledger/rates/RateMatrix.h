#pragma once
// The rate matrix of the currency-chain tests: the yen quoted per 100, the others per 1; the
// rates are chosen so that some chains beat the direct rate and some do not. As the file
// "internet/kursy.txt" holds it (CR LF).
#include <QByteArray>

namespace kvtest {

inline const QByteArray RateMatrixFile = ";USD;JPY;EUR;GBP;CHF;CAD\r\n"
                                         "USD;1;149,5;0,92;0,79;0,88;1,36\r\n"
                                         "JPY;0,669;100;0,615;0,528;0,589;0,91\r\n"
                                         "EUR;1,087;162,5;1;0,858;0,957;1,478\r\n"
                                         "GBP;1,266;189,3;1,165;1;1,115;1,722\r\n"
                                         "CHF;1,136;169,8;1,045;0,897;1;1,545\r\n"
                                         "CAD;0,735;109,9;0,676;0,581;0,647;1\r\n";

} // namespace kvtest
