#include "game/ui/ObjectiveTexts.h"

#include "game/state/GameMode.h"

namespace veltrane::objectives {

namespace {

const std::vector<std::string> campaign_selection{
    "Robert,with a <color=#FF0000>knife</color> in hand, is about to harm a civilian. Eliminate "
    "him.",
    "<color=#FF0000>The guy wearing cap</color> is responsible for a concert massacre last year. "
    "Kill him",
    "A new terrorist activity is being planned. Kill <color=#FF0000>the guy with blue "
    "shirt</color>, he is heading the meeting.",
    "<color=#FF0000>Mr. Ashton</color> is out to sell a briefcase full of drugs, kill him!",
    "Eliminate all the <color=#FF0000>terrorists on the rooftop</color>.",
    "Eliminate the <color=#FF0000>hostage taker</color>, be careful!",
    "Stop the serial killer wearing a <color=#FF0000>green shirt</color>. Get him before he harms "
    "anyone",
    "The guy <color=#FF0000>carrying the briefcase</color> just stole some intelligent documents. "
    "Eliminate him",
    "Eliminate <color=#FF0000>the men with the guns</color>, before they harm innocent civilians.",
    "Enemies have identified our agent. Save him",
    "A <color=#FF0000>mafia associate</color> is identified. Take a clean shot before he gets into "
    "the car",
    "<color=#FF0000>Steve</color>, an undercover enemy agent is going out of the town. Eliminate "
    "him before he can get into the car",
    "<color=#FF0000>Three robbers</color> are escaping after robbing a store nearby. Shoot them.",
    "An <color=#FF0000>IT guy</color> is assisting his gang in an on-going operation. Eliminate "
    "him before he succeeds.",
    "An intelligence exchange is taking place at the street café. Kill the guy in "
    "<color=#FF0000>blue hat</color> to prevent an intelligence leak.",
    "Police has reached to prevent robbery before the <color=#FF0000>female robber</color> enters "
    "the shop. Kill the culprit",
    "Some criminals are on the run from police. <color=#FF0000>Shoot the car</color> and eliminate "
    "the <color=#FF0000>people getting out of the car</color>",
    "Our agent, Agent Torvik is out on the streets mingling with civilians. He’s been spotted and "
    "going to be killed. Eliminate the <color=#FF0000>assassin</color>.",
    "Kill the <color=#FF0000>man heading to media van</color> with important national security "
    "breach news. He is going to public the news.",
    "A <color=#FF0000>biker</color> was spying our security building. Eliminate him before he "
    "escapes.",
    "<color=#FF0000>Three persons</color> are detected planning public casualties. Shoot them out",
    "After a meeting with his boss, a gangster is <color=#FF0000>dropped off a car</color>. Kill "
    "that person",
    "A <color=#FF0000>suicide bomber</color> is seen in the city. Kill him to protect your city",
    "<color=#FF0000>Four known gangsters</color> are present in the street. They have charges of "
    "street gang works. Kill them before they leave the area",
    "kill the <color=#FF0000>person with bodyguard</color>. He is a double agent.",
    "Rick is going to sell out our secrets. Eliminate him with his company",
    "Kill <color=#FF0000>three guards</color> on the rooftop, protecting high profile associate – "
    "Mr. Smith.",
    "The brave cops blocked <color=#FF0000>Mr. Smith</color> while escaping out of backdoor. Help "
    "them",
    "Kill four bandits and their boss without being spotted",
    "Enemies are trying to transfer intel hidden in prisons’ dresses. Eliminate any five inmates",
    "Shoot the helicopter which is in the scene to take the intel from dead bodies of prisoners",
    "Evil enemies are taking Mr. Wood’s family a hostage. Put down the <color=#FF0000>man holding "
    "gun</color>.",
    "A person will pick up a bag full of explosives from dog. Kill the <color=#FF0000>guy who "
    "picks up the bag</color>",
    "Enemy is now stepping back of the city. <color=#FF0000>Eliminate all</color> the mafia "
    "associates escaping from the back door.",
    "They’ve spotted our informers, now they are going to kill them all. "
    "<color=#FF0000>Rescue</color> our esteemed people.",
};

// The mission screen words the campaign as the selection screen does, but for mission 30.
const std::vector<std::string> campaign_mission = [] {
    std::vector<std::string> texts = campaign_selection;
    texts[29] = "Enemies are trying to transfer intel hidden in prisons’ dresses. Eliminate all the inmates";
    return texts;
}();

const std::vector<std::string> arcade_selection{
    "Kill target with <color=#FF0000>Headshot</color>",
    "Kill <color=#FF0000>target</color> while running",
    "•\tKill the man in blue shirt with <color=#FF0000>headshot</color> \n•kill all three enemies",
    "Kill the man with rifle",
    "Target is hiding chip in his clothes. <color=#FF0000>Kill him with headshot</color> to avoid "
    "damaging the chip",
    "Score 700 or more",
    "•\tScore more than 400\n•\tDon’t miss a shot",
    "•\tKill target while running\n•\tGet headshot \n•\tDon’t miss a shot",
    "Kill target with headshot, before he reaches the van",
    "Complete level with 4 bullets",
    "<color=#FF0000>Get 2 headshots</color>",
    "Kill boss before he hides\nKill the boss with headshot\nkill all enemies",
    "After being frustrated, some criminals are using brute-force to plant the bomb on a "
    "government building. Eliminate all of them before they fulfill the plan.",
    "City has been <color=#FF0000>occupied</color>.",
};

const std::vector<std::string> arcade_mission{
    "A new terrorist activity is being planned. Kill <color=#FF0000>the guy with blue "
    "shirt</color>, he is heading the meeting. Kill with headshot",
    "<color=#FF0000>Mr. Ashton</color> is out to sell a briefcase full of drugs, kill him! Kill "
    "target while running",
    "Eliminate all the <color=#FF0000>terrorists on the rooftop</color>. kill the man in blue "
    "shirt with headshot",
    "Stop the serial killer wearing a <color=#FF0000>green shirt</color>. Get him before he harms "
    "anyone",
    "The guy <color=#FF0000>carrying the briefcase</color> just stole some intelligent documents. "
    "Eliminate him. Kill with headshot",
    "Enemies are trying to transfer intel hidden in prisons’ dresses. Eliminate any five inmates. "
    "Score more than 700",
    "<color=#FF0000>Three robbers</color> are escaping after robbing a store nearby. Shoot them. "
    "Score more than 400",
    "The guy <color=#FF0000>carrying the briefcase</color> just stole some intelligent documents. "
    "Eliminate him. Kill target while running, get headshot and don’t miss a shot",
    "Kill the <color=#FF0000>man heading to media van</color> with important national security "
    "breach news. He is going to public the news. Kill target with headshot, before he reaches the "
    "van",
    "<color=#FF0000>Four known gangsters</color> are present in the street. They have charges of "
    "street gang works. Complete level with 4 bullets",
    "kill the <color=#FF0000>person and his bodyguard</color> with headshots. He is a double "
    "agent.complete level with 2 headshots",
    "Kill four bandits and their boss without being spotted. Kill boss with headshot before he "
    "hides, kill all enemies",
    "After being frustrated, some criminals are using brute-force to plant the bomb on a "
    "government building. Eliminate all of them before they fulfill the plan.",
    "City has been <color=#FF0000>occupied</color>.",
};

const std::vector<std::string> brave_selection{
    "Protect agent trying to diffuse the bomb, Clear his path from guards.",
    "Make path of Commando clear from enemies.",
    "Kill enemies dropping with parachute before they open fire on president's Jet",
    "Clear Agent's path from enemies so that he can to Helicopter.",
    "A sniper is hiding on a roof top. Kill him before he kills you",
    "Enemy is looking for our agent. He will point pistol at our agent, kill the enemy",
    "A bomb planted car , remotely controlled is roaming near airplane, shoot bonnet before it "
    "collide with airplane",
};

const std::vector<std::string> brave_mission{
    "Kill Guards to clear Agent’s path.",
    "Snipe Out Enemies to clear our Commando path",
    "Kill any 3 enemies in 60 seconds",
    "Kill Guards to clear Agent’s path.",
    "Kill the enemy with sniper. Kill him before he kills you",
    "Kill the enemy, pointing gun at our agent",
    "Shoot the  bonnet of car, before it disappears",
};

const std::vector<std::string> none;

} // namespace

const std::vector<std::string>& selection_screen(int mode) {
    switch (mode) {
    case campaign_mode:
        return campaign_selection;
    case arcade_mode:
        return arcade_selection;
    case brave_heart_mode:
        return brave_selection;
    default:
        return none;
    }
}

const std::vector<std::string>& mission_screen(int mode) {
    switch (mode) {
    case campaign_mode:
        return campaign_mission;
    case arcade_mode:
        return arcade_mission;
    case brave_heart_mode:
        return brave_mission;
    default:
        return none;
    }
}

} // namespace veltrane::objectives
