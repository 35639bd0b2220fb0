#pragma once
// A throw-away PostgreSQL cluster for the C++ tests: postgres_cluster.py (the one that the Python
// tests use too) run as a child that keeps the cluster while its input stays open. The
// destructor closes that input; a test process that dies closes it too, and the child then
// stops the server and removes its folder all the same.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

extern char** environ;

namespace vontra::scores::test {

class PostgresCluster {
 public:
  PostgresCluster() {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0) throw std::runtime_error("pipe");
    if (pipe(fromChild) != 0) {
      close(toChild[0]);
      close(toChild[1]);
      throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    const char* python = VONTRA_PYTHON;
    const char* script = VONTRA_POSTGRES_CLUSTER_SCRIPT;
    char* argv[] = {const_cast<char*>(python), const_cast<char*>(script),
                    const_cast<char*>("serve"), const_cast<char*>("fsync=off"), nullptr};
    const int spawned = posix_spawn(&pid_, python, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    commands_ = fdopen(toChild[1], "w");
    answers_ = fdopen(fromChild[0], "r");
    if (spawned != 0 || commands_ == nullptr || answers_ == nullptr) {
      Finish();
      throw std::runtime_error(std::string("cannot start ") + script);
    }
    const std::string ready = Answer("ready ");
    port_ = std::stoi(ready);
  }
  ~PostgresCluster() { Finish(); }
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  int Port() const { return port_; }
  // A new empty database on this cluster, by its URL.
  std::string CreateDatabase(const std::string& name) {
    Command("create " + name);
    return Answer("url ");
  }
  void Restart() {
    Command("restart");
    Answer("ok");
  }

 private:
  void Command(const std::string& line) {
    if (std::fprintf(commands_, "%s\n", line.c_str()) < 0 || std::fflush(commands_) != 0) {
      throw std::runtime_error("the PostgreSQL cluster is gone");
    }
  }
  // The next answer, which must start with `expected`; what follows it.
  std::string Answer(const std::string& expected) {
    char line[1024];
    if (std::fgets(line, sizeof line, answers_) == nullptr) {
      throw std::runtime_error("the PostgreSQL cluster ended (see its messages above)");
    }
    std::string answer = line;
    while (!answer.empty() && answer.back() == '\n') answer.pop_back();
    if (answer.rfind(expected, 0) != 0) throw std::runtime_error("PostgreSQL cluster: " + answer);
    return answer.substr(expected.size());
  }
  void Finish() {
    if (commands_ != nullptr) std::fclose(commands_);  // the child stops the cluster
    commands_ = nullptr;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = 0;
    if (answers_ != nullptr) std::fclose(answers_);
    answers_ = nullptr;
  }

  pid_t pid_ = 0;
  FILE* commands_ = nullptr;
  FILE* answers_ = nullptr;
  int port_ = 0;
};

}  // namespace vontra::scores::test
