#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace penwick::test {

// One request as the test server saw it.
struct ServerRequest {
    std::string method;  // "GET" or "POST"
    std::string path;    // with the query, "/1/users/show.xml?user_id=7"
    std::string user;    // the basic-auth user name, empty without one
    std::string status;  // the form field "status" as decoded, empty without one
    std::string body;    // the raw body
};

// A local stand-in for the Twitter API (tests/support/twitter_server.py),
// running while this object lives. It answers from files in AnswersFolder()
// that are read when each request comes: "credentials.xml",
// "friends_timeline.xml", "users_show.xml", "update.xml", pictures under
// "pics/", and "delay" (seconds every API answer waits). API requests need
// the user name and password given here.
class TwitterTestServer {
  public:
    TwitterTestServer(const std::string& user, const std::string& password);
    ~TwitterTestServer();
    TwitterTestServer(const TwitterTestServer&) = delete;
    TwitterTestServer& operator=(const TwitterTestServer&) = delete;

    // False when the server did not start; Error() says why.
    bool Started() const { return m_port != 0; }
    const std::string& Error() const { return m_error; }
    int Port() const { return m_port; }

    // "http://127.0.0.1:<port>/1", the "twitter_api" setting for it.
    std::string BaseUrl() const;
    // The address of pics/<name> of the answers folder.
    std::string PictureUrl(const std::string& name) const;
    const std::string& AnswersFolder() const { return m_answers; }
    // Writes an answer file (a name below the answers folder; "pics/a.png"
    // makes the pics folder).
    void SetAnswer(const std::string& name, const std::string& content) const;

    // Every request so far, oldest first.
    std::vector<ServerRequest> Requests() const;

  private:
    std::string m_answers;
    std::string m_log;
    std::string m_error;
    pid_t m_pid = 0;
    int m_port = 0;
};

// A port on 127.0.0.1 that nothing listens on (taken and released again).
int ClosedLocalPort();

}  // namespace penwick::test
