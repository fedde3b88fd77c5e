// What the command line asks for. An empty path stands for what is built in, or for nothing.
#pragma once

#include <filesystem>
#include <string>

struct Options
{
    std::filesystem::path job;
    std::filesystem::path printer;
    std::filesystem::path ticket;
    std::filesystem::path outputFolder;
    std::string stamp;
    std::string jobName;
    std::string user = "guest";
    std::string family = "quillon";
};
