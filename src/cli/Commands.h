// The commands of lexorium-cli; each returns its exit code or throws CliError.
#pragma once

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int RunInfo(const Arguments& args);
int RunCopy(const Arguments& args);
int RunSearch(const Arguments& args);
int RunExport(const Arguments& args);
int RunBuild(const Arguments& args);
int RunImport(const Arguments& args);
int RunDiff(const Arguments& args);
