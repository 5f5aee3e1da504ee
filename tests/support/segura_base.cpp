// Holds a database open through an embedded engine of its own, the way a Firebird server
// holding the file would, until its standard input closes. Prints "pronto" once attached.
#include "platform/db/Connection.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) return 2;
    try {
        q582::db::ConnectionParams p;
        p.database = QString::fromLocal8Bit(argv[1]);
        q582::db::Connection c(p);
        std::cout << "pronto" << std::endl;
        std::string linha;
        while (std::getline(std::cin, linha)) {}
    } catch (const std::exception &e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
